/*
 * Translates message structs to bytes and back. Each message is a tag byte followed by its fields
 * in a fixed order, with no field names or kinds, so an encode() branch and its decoding case must
 * change together. Remote calls and field writes take their value kinds from the RemoteTable,
 * which both ends must therefore agree on. Read errors collect in the reader and are tested before
 * a decoder returns its result. peekCall() and relayCall() forward a call without building its
 * arguments.
 */
#include "platform/net/protocol/Messages.h"

#include <cmath>

namespace laga::net::msg {

namespace {

// These numbers go on the wire and follow from position, so inserting an entry in the middle
// renumbers all later ones and breaks peers built with the old order.
enum ClientTag : uint8_t {
    kHello = 1,
    kListRooms,
    kJoinFirst,
    kCreateRoom,
    kJoinRoom,
    kLeave,
    kSendChat,
    kManifest,
    kCallMethod,
    kWriteField,
};
// Counted separately from ClientTag, so a byte has meaning only together with its direction: 9 is
// kCallMethod from a client but kUserFreeze from the server.
enum ServerTag : uint8_t {
    kWelcome = 1,
    kRefused,
    kRoomListing,
    kJoined,
    kJoinFailed,
    kRoomEnded,
    kUserEntered,
    kUserGone,
    kUserFreeze,
    kChatLine,
    kMethodCalled,
    kFieldWritten,
};

// Must name the highest Reason: readReason() refuses anything above it, so a reason added after
// Protocol would fail to decode until this is updated.
constexpr uint8_t kLastReason = static_cast<uint8_t>(Reason::Protocol);

Reason readReason(wire::Reader& r) {
    uint8_t v = r.u8();
    if (v > kLastReason) {
        // The None returned next is only a placeholder; the failed reader makes decodeServer()
        // discard the whole message.
        r.fail();
        return Reason::None;
    }
    return static_cast<Reason>(v);
}

// Neither the number of arguments nor their kinds are written. c.args must match the table's entry
// for c.method in count, order and kind, or readCall() at the other end misreads the bytes.
void writeCall(wire::Writer& w, const CallMethod& c) {
    w.u8(c.target);
    w.u8(c.component);
    w.varint(c.method);
    for (const Value& v : c.args) writeValue(w, v);
}

bool readCall(wire::Reader& r, CallMethod& c, const RemoteTable& table) {
    c.target = r.u8();
    c.component = r.u8();
    uint32_t id = r.varint();
    // The table takes 16-bit ids, so the range is tested before the cast; otherwise 0x10001 would
    // be narrowed to 1 and pass as a different method.
    if (r.failed() || id > 0xFFFF) return false;
    const RemoteMethodSpec* spec = table.method(static_cast<uint16_t>(id));
    if (!spec) return false;
    c.method = static_cast<uint16_t>(id);
    c.args.clear();
    // The table entry decides how many arguments are read, so a sender cannot choose the count.
    // Surplus bytes are caught by the decoder's end check.
    for (ValueKind k : spec->args) c.args.push_back(readValue(r, k));
    return !r.failed();
}

void writeFieldWrite(wire::Writer& w, const WriteField& f) {
    w.u8(f.target);
    w.u8(f.component);
    w.varint(f.field);
    writeValue(w, f.value);
}

bool readFieldWrite(wire::Reader& r, WriteField& f, const RemoteTable& table) {
    f.target = r.u8();
    f.component = r.u8();
    uint32_t id = r.varint();
    // The same range rule as in readCall(), needed before the id is narrowed for the lookup.
    if (r.failed() || id > 0xFFFF) return false;
    const SyncedFieldSpec* spec = table.field(static_cast<uint16_t>(id));
    if (!spec) return false;
    f.field = static_cast<uint16_t>(id);
    // The kind comes from the table entry, so the stored value holds the alternative that the
    // field declares.
    f.value = readValue(r, spec->type);
    return !r.failed();
}

void writeRoomInfo(wire::Writer& w, const RoomInfo& info) {
    w.varint(info.id);
    w.str(info.displayName);
    // Both counts travel in one byte each and have to stay at 255 or below; 256 would arrive as 0.
    w.u8(static_cast<uint8_t>(info.users));
    w.u8(static_cast<uint8_t>(info.maxUsers));
    // Bit 0 is onDemand and bit 1 is hasPin, so an on-demand room with a PIN is sent as 3.
    w.u8(static_cast<uint8_t>((info.onDemand ? 1 : 0) | (info.hasPin ? 2 : 0)));
}

RoomInfo readRoomInfo(wire::Reader& r) {
    RoomInfo info;
    info.id = r.varint();
    info.displayName = r.str(kMaxNameBytes);
    info.users = r.u8();
    info.maxUsers = r.u8();
    uint8_t flags = r.u8();
    // Unknown bits fail the message instead of being ignored, so a new flag also needs this limit
    // raised.
    if (flags > 3) r.fail();
    info.onDemand = flags & 1;
    info.hasPin = flags & 2;
    return info;
}

// Merges several lambdas into one callable by inheriting their call operators, so std::visit picks
// the branch by the type held. A message struct added to a variant without a lambda for it does
// not compile.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace

namespace {
/// Reads past one value of `kind`, checking it as readValue does, without keeping it.
void skipValue(wire::Reader& r, ValueKind kind) {
    // Has to consume the same bytes and refuse the same values as readValue(), because peekCall()
    // accepts a call on this result alone and the receivers then decode it with readValue().
    switch (kind) {
        case ValueKind::Bool:
            r.boolean();
            return;
        case ValueKind::Int:
            // Any 32-bit pattern is a valid integer, so reading it unsigned is enough to step over
            // it.
            r.u32();
            return;
        case ValueKind::Float:
            if (!std::isfinite(r.f32())) r.fail();
            return;
        case ValueKind::String: {
            uint32_t n = r.varint();
            // The same bound that readValue() hands to str(), so an overlong string is not relayed
            // to receivers.
            if (n > kMaxStringArg) r.fail();
            r.take(n);
            return;
        }
        case ValueKind::Vec3:
        case ValueKind::Quat:
            // Vec3 and Quat differ here only in having three or four floats, each of which must be
            // finite.
            for (int i = 0; i < (kind == ValueKind::Vec3 ? 3 : 4); ++i)
                if (!std::isfinite(r.f32())) r.fail();
            return;
    }
    // Reached only by a kind outside the cases above; failing keeps the reader from going on at an
    // unknown position.
    r.fail();
}
}  // namespace

bool peekCall(std::span<const uint8_t> bytes, const RemoteTable& table, uint8_t& target,
              uint8_t& component, uint16_t& method) {
    wire::Reader r(bytes);
    if (r.u8() != kCallMethod) return false;
    // target and component are filled before the checks are done, so the caller may use them only
    // when the result is true.
    target = r.u8();
    component = r.u8();
    uint32_t id = r.varint();
    if (r.failed() || id > 0xFFFF) return false;
    const RemoteMethodSpec* spec = table.method(static_cast<uint16_t>(id));
    if (!spec) return false;
    method = static_cast<uint16_t>(id);
    for (ValueKind k : spec->args) skipValue(r, k);
    // Leftover bytes make the call malformed here as they do in decodeClient(), so they are never
    // copied into a relayed message.
    return !r.failed() && r.atEnd();
}

// Works because both messages share the writeCall() layout after their headers. The bytes 9,
// target, component and so on become 11, from, target, component and so on. The input must not be
// empty, which a successful peekCall() ensures.
std::vector<uint8_t> relayCall(std::span<const uint8_t> bytes, uint8_t from) {
    std::vector<uint8_t> out;
    // The new tag replaces the old one, so the sender's slot is the only byte added.
    out.reserve(bytes.size() + 1);
    out.push_back(kMethodCalled);
    out.push_back(from);
    out.insert(out.end(), bytes.begin() + 1, bytes.end());
    return out;
}

void writeValue(wire::Writer& w, const Value& v) {
    // The alternative held by v picks the encoding and nothing on the wire records it, so v must
    // already hold the kind that the table lists. The component order has to match readValue().
    std::visit(Overload{
                   [&](bool b) { w.boolean(b); },
                   [&](int32_t i) { w.i32(i); },
                   [&](float f) { w.f32(f); },
                   [&](const std::string& s) { w.str(s); },
                   [&](const Vec3& p) {
                       w.f32(p.x);
                       w.f32(p.y);
                       w.f32(p.z);
                   },
                   [&](const Quat& q) {
                       w.f32(q.x);
                       w.f32(q.y);
                       w.f32(q.z);
                       w.f32(q.w);
                   },
               },
               v);
}

Value readValue(wire::Reader& r, ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool:
            return r.boolean();
        case ValueKind::Int:
            return r.i32();
        case ValueKind::Float: {
            float f = r.f32();
            // NaN and infinities are refused at the boundary, so no decoded message that is
            // accepted carries one into later arithmetic.
            if (!std::isfinite(f)) r.fail();
            return f;
        }
        case ValueKind::String:
            return r.str(kMaxStringArg);
        case ValueKind::Vec3: {
            // Braces guarantee that the three reads run from left to right; with parentheses the
            // order would be unspecified and the components could be swapped.
            Vec3 p{r.f32(), r.f32(), r.f32()};
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) r.fail();
            return p;
        }
        case ValueKind::Quat: {
            Quat q{r.f32(), r.f32(), r.f32(), r.f32()};
            if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) ||
                !std::isfinite(q.w))
                r.fail();
            return q;
        }
    }
    // For a kind that no case handles. The false is a filler value that callers drop once they see
    // the failed reader.
    r.fail();
    return false;
}

// The table is not consulted: the values held in a call or field write decide the encoding, so
// matching them to the table is up to the caller.
void encode(wire::Writer& w, const ClientMessage& m, const RemoteTable& /*table*/) {
    std::visit(Overload{
                   [&](const Hello& h) {
                       w.u8(kHello);
                       w.u16(h.version);
                       w.str(h.name);
                       // This flag tells the decoder whether the 16 token bytes follow, as the
                       // token has no length of its own.
                       w.boolean(h.resume.has_value());
                       if (h.resume) w.bytes(*h.resume);
                   },
                   [&](const ListRooms&) { w.u8(kListRooms); },
                   [&](const JoinFirst& j) {
                       w.u8(kJoinFirst);
                       w.boolean(j.onDemandOnly);
                   },
                   [&](const CreateRoom& c) {
                       w.u8(kCreateRoom);
                       w.str(c.options.displayName);
                       // Bits 0 to 2 in this order must match decodeClient(). An invite-only room
                       // to be joined at once gives 1 + 4 = 5.
                       w.u8(static_cast<uint8_t>((c.options.inviteOnly ? 1 : 0) |
                                                 (c.options.onDemand ? 2 : 0) |
                                                 (c.options.joinAtOnce ? 4 : 0)));
                       w.i32(c.options.pin);
                       // Clamped to what one byte holds: -3 is sent as 0 and 300 as 255, where a
                       // plain cast would turn 300 into 44.
                       w.u8(static_cast<uint8_t>(c.options.maxUsers < 0     ? 0
                                                 : c.options.maxUsers > 255 ? 255
                                                                            : c.options.maxUsers));
                   },
                   [&](const JoinRoom& j) {
                       w.u8(kJoinRoom);
                       w.varint(j.room);
                       w.i32(j.pin);
                   },
                   [&](const Leave&) { w.u8(kLeave); },
                   [&](const SendChat& c) {
                       w.u8(kSendChat);
                       w.str(c.text);
                   },
                   [&](const Manifest& mf) {
                       w.u8(kManifest);
                       // The decoder refuses more than kMaxComponents kinds, so a longer list
                       // loses the whole message.
                       w.varint(static_cast<uint32_t>(mf.kinds.size()));
                       w.bytes(mf.kinds);
                   },
                   [&](const CallMethod& c) {
                       w.u8(kCallMethod);
                       writeCall(w, c);
                   },
                   [&](const WriteField& f) {
                       w.u8(kWriteField);
                       writeFieldWrite(w, f);
                   },
               },
               m);
}

// Each case reads its fields in the order encode() wrote them and fills `out` even if a read
// failed; the test after the switch decides whether the result is used.
std::optional<ClientMessage> decodeClient(std::span<const uint8_t> bytes,
                                          const RemoteTable& table) {
    wire::Reader r(bytes);
    std::optional<ClientMessage> out;
    switch (r.u8()) {
        case kHello: {
            Hello h;
            h.version = r.u16();
            h.name = r.str(kMaxNameBytes);
            if (r.boolean()) {
                Token t{};
                auto b = r.take(t.size());
                // Copies only when the full token was returned, since a shorter span would leave
                // the token partly filled.
                if (b.size() == t.size()) std::copy(b.begin(), b.end(), t.begin());
                h.resume = t;
            }
            out = std::move(h);
            break;
        }
        case kListRooms:
            out = ListRooms{};
            break;
        case kJoinFirst:
            out = JoinFirst{r.boolean()};
            break;
        case kCreateRoom: {
            CreateRoom c;
            c.options.displayName = r.str(kMaxNameBytes);
            uint8_t flags = r.u8();
            // Only three flag bits are defined, so 7 is the highest value accepted.
            if (flags > 7) r.fail();
            c.options.inviteOnly = flags & 1;
            c.options.onDemand = flags & 2;
            c.options.joinAtOnce = flags & 4;
            c.options.pin = r.i32();
            c.options.maxUsers = r.u8();
            out = std::move(c);
            break;
        }
        case kJoinRoom: {
            JoinRoom j;
            j.room = r.varint();
            j.pin = r.i32();
            out = j;
            break;
        }
        case kLeave:
            out = Leave{};
            break;
        case kSendChat:
            out = SendChat{r.str(kMaxChatBytes)};
            break;
        case kManifest: {
            uint32_t n = r.varint();
            // The claimed count is bounded before any bytes are taken for it.
            if (n > kMaxComponents) return std::nullopt;
            auto b = r.take(n);
            Manifest mf;
            mf.kinds.assign(b.begin(), b.end());
            out = std::move(mf);
            break;
        }
        case kCallMethod: {
            CallMethod c;
            // An unknown method id does not mark the reader as failed, so the check at the end
            // would miss it and this return is needed.
            if (!readCall(r, c, table)) return std::nullopt;
            out = std::move(c);
            break;
        }
        case kWriteField: {
            WriteField f;
            if (!readFieldWrite(r, f, table)) return std::nullopt;
            out = std::move(f);
            break;
        }
        default:
            return std::nullopt;
    }
    // A message must fill its bytes exactly. Both truncated input and trailing bytes are refused,
    // which also exposes many mismatches between encoder and decoder.
    if (r.failed() || !r.atEnd()) return std::nullopt;
    return out;
}

void encode(wire::Writer& w, const ServerMessage& m, const RemoteTable& /*table*/) {
    std::visit(Overload{
                   [&](const Welcome& x) {
                       w.u8(kWelcome);
                       w.varint(x.user);
                       // The token has a fixed size, so it needs neither a length nor a presence
                       // flag, unlike the optional one in Hello.
                       w.bytes(x.token);
                   },
                   [&](const Refused& x) {
                       w.u8(kRefused);
                       w.u8(static_cast<uint8_t>(x.reason));
                   },
                   [&](const RoomListing& x) {
                       w.u8(kRoomListing);
                       // decodeServer() rejects the whole listing when this exceeds
                       // kMaxListedRooms, so the sender has to keep x.rooms within that limit.
                       w.varint(static_cast<uint32_t>(x.rooms.size()));
                       for (const RoomInfo& info : x.rooms) writeRoomInfo(w, info);
                   },
                   [&](const Joined& x) {
                       w.u8(kJoined);
                       writeRoomInfo(w, x.room);
                       w.u8(x.slot);
                       w.boolean(x.resumed);
                       // A 32-bit mask with one bit per slot: users in slots 0 and 3 give 1 + 8 =
                       // 9.
                       w.u32(x.occupied);
                   },
                   [&](const JoinFailed& x) {
                       w.u8(kJoinFailed);
                       w.u8(static_cast<uint8_t>(x.reason));
                   },
                   [&](const RoomEnded& x) {
                       w.u8(kRoomEnded);
                       w.u8(static_cast<uint8_t>(x.reason));
                   },
                   [&](const UserEntered& x) {
                       w.u8(kUserEntered);
                       w.u8(x.slot);
                       w.varint(x.user);
                       w.str(x.name);
                       w.boolean(x.frozen);
                   },
                   [&](const UserGone& x) {
                       w.u8(kUserGone);
                       w.u8(x.slot);
                   },
                   [&](const UserFreeze& x) {
                       w.u8(kUserFreeze);
                       w.u8(x.slot);
                       w.boolean(x.frozen);
                   },
                   [&](const ChatLine& x) {
                       w.u8(kChatLine);
                       w.u8(x.from);
                       w.str(x.text);
                   },
                   [&](const MethodCalled& x) {
                       w.u8(kMethodCalled);
                       // The sender's slot goes directly after the tag, where relayCall() also
                       // puts it; moving it means changing both.
                       w.u8(x.from);
                       writeCall(w, x.call);
                   },
                   [&](const FieldWritten& x) {
                       w.u8(kFieldWritten);
                       w.u8(x.from);
                       writeFieldWrite(w, x.write);
                   },
               },
               m);
}

std::optional<ServerMessage> decodeServer(std::span<const uint8_t> bytes,
                                          const RemoteTable& table) {
    wire::Reader r(bytes);
    std::optional<ServerMessage> out;
    switch (r.u8()) {
        case kWelcome: {
            Welcome x;
            x.user = r.varint();
            auto b = r.take(x.token.size());
            // As in Hello, the copy runs only when all token bytes were returned.
            if (b.size() == x.token.size()) std::copy(b.begin(), b.end(), x.token.begin());
            out = x;
            break;
        }
        case kRefused:
            out = Refused{readReason(r)};
            break;
        case kRoomListing: {
            uint32_t n = r.varint();
            if (n > kMaxListedRooms) return std::nullopt;
            RoomListing x;
            // Stops at the first failed read, so a short message claiming 200 rooms does not add
            // 200 empty entries.
            for (uint32_t i = 0; i < n && !r.failed(); ++i) x.rooms.push_back(readRoomInfo(r));
            out = std::move(x);
            break;
        }
        case kJoined: {
            Joined x;
            x.room = readRoomInfo(r);
            x.slot = r.u8();
            x.resumed = r.boolean();
            x.occupied = r.u32();
            out = std::move(x);
            break;
        }
        case kJoinFailed:
            out = JoinFailed{readReason(r)};
            break;
        case kRoomEnded:
            out = RoomEnded{readReason(r)};
            break;
        case kUserEntered: {
            UserEntered x;
            x.slot = r.u8();
            x.user = r.varint();
            x.name = r.str(kMaxNameBytes);
            x.frozen = r.boolean();
            out = std::move(x);
            break;
        }
        case kUserGone:
            out = UserGone{r.u8()};
            break;
        case kUserFreeze: {
            UserFreeze x;
            x.slot = r.u8();
            x.frozen = r.boolean();
            out = x;
            break;
        }
        case kChatLine: {
            ChatLine x;
            x.from = r.u8();
            x.text = r.str(kMaxChatBytes);
            out = std::move(x);
            break;
        }
        case kMethodCalled: {
            MethodCalled x;
            x.from = r.u8();
            // Returns at once because the lookup of the method id can fail without the reader
            // noticing.
            if (!readCall(r, x.call, table)) return std::nullopt;
            out = std::move(x);
            break;
        }
        case kFieldWritten: {
            FieldWritten x;
            x.from = r.u8();
            if (!readFieldWrite(r, x.write, table)) return std::nullopt;
            out = std::move(x);
            break;
        }
        default:
            return std::nullopt;
    }
    // The same exact-length rule as in decodeClient(); a partly read message is never returned.
    if (r.failed() || !r.atEnd()) return std::nullopt;
    return out;
}

}  // namespace laga::net::msg
