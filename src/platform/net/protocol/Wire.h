/*
 * Turns values into bytes appended to a caller's vector, and reads them back from a span in the
 * same order. Each read checks the remaining length through need(), and a failure sticks, so a
 * caller can read a whole record and test failed() once at the end. Neither class owns its bytes;
 * the vector or the input must outlive it.
 */
#pragma once
// Byte writer and bounds-checked reader for the network protocol. Integers are little-endian;
// `varint` is LEB128 (at most 5 bytes for 32 bits). A reader never reads past its end: a short
// or malformed input sets `failed()` and every later read returns zero values.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace laga::net::wire {

// Appends after whatever the vector already holds, so size() counts those earlier bytes too.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    void u8(uint8_t v) { out_.push_back(v); }
    void u16(uint16_t v) {
        out_.push_back(static_cast<uint8_t>(v));
        out_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Sends 7 bits per byte, lowest first, with the top bit set while more follow: 300 becomes AC
    // 02, and 0 is a single 00.
    void varint(uint32_t v) {
        while (v >= 0x80) {
            out_.push_back(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        out_.push_back(static_cast<uint8_t>(v));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v) {
        uint32_t bits;
        // Copies the bit pattern, so NaN and negative zero keep their bits; a pointer cast would
        // break the aliasing rules.
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void boolean(bool v) { u8(v ? 1 : 0); }
    /// A string as varint length + bytes.
    void str(std::string_view s) {
        varint(static_cast<uint32_t>(s.size()));
        out_.insert(out_.end(), s.begin(), s.end());
    }
    void bytes(std::span<const uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
    [[nodiscard]] std::size_t size() const { return out_.size(); }
    std::vector<uint8_t>& buffer() { return out_; }

private:
    std::vector<uint8_t>& out_;
};

// Copying a reader gives an independent position over the same bytes, which allows looking ahead.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> in) : in_(in) {}
    uint8_t u8() {
        if (!need(1)) return 0;
        return in_[pos_++];
    }
    uint16_t u16() {
        if (!need(2)) return 0;
        uint16_t v = static_cast<uint16_t>(in_[pos_] | (in_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    uint32_t u32() {
        if (!need(4)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return v;
    }
    uint32_t varint() {
        uint32_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (!need(1)) return 0;
            uint8_t b = in_[pos_++];
            // The fifth byte has room for only 4 bits of a 32-bit value. The mask also covers the
            // continuation bit, so a sixth byte is never read. Longer spellings such as 80 00 are
            // accepted and read as 0.
            if (shift == 28 && (b & 0xF0)) return fail();
            v |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        return fail();
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32() {
        uint32_t bits = u32();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    bool boolean() {
        uint8_t b = u8();
        // Only 0 and 1 are accepted; any other byte fails the reader and gives false.
        if (b > 1) fail();
        return b == 1;
    }
    /// A string of at most `maxLen` bytes; longer fails.
    std::string str(std::size_t maxLen) {
        uint32_t n = varint();
        // The length is checked against the limit and the remaining bytes before the string is
        // allocated, so a false length cannot cause a large allocation.
        if (failed_ || n > maxLen || !need(n)) {
            fail();
            return {};
        }
        std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    /// The next `n` bytes as a view (empty and failed when short).
    std::span<const uint8_t> take(std::size_t n) {
        if (!need(n)) return {};
        auto s = in_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    [[nodiscard]] bool failed() const { return failed_; }
    [[nodiscard]] bool atEnd() const { return pos_ == in_.size(); }
    [[nodiscard]] std::size_t remaining() const { return in_.size() - pos_; }
    // Moving to the end makes atEnd() true after a failure as well, so atEnd() alone does not
    // prove a good read. The 0 lets integer reads return this call directly.
    uint32_t fail() {
        failed_ = true;
        pos_ = in_.size();
        return 0;
    }

private:
    bool need(std::size_t n) {
        // pos_ never passes the size, so the subtraction cannot wrap, whereas pos_ + n could for a
        // huge n.
        if (failed_ || in_.size() - pos_ < n) {
            fail();
            return false;
        }
        return true;
    }
    std::span<const uint8_t> in_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace laga::net::wire
