/*
 * Lets the player set a name, free through the panel opened on the first start or for coins later,
 * and keeps it in the profile store. Both ways pass the text through refusalFor, store it with
 * accept and report with say; a refusal also plays a sound. ChangeName takes the price as well,
 * and counts on the save inside accept to write the new balance.
 */
#include "online/SetName.h"

#include "foundation/ProfileKeys.h"
#include "foundation/Wallets.h"

namespace laga {

// Counts UTF-16 units straight from the lead bytes and expects valid UTF-8. The two bytes of "é"
// count as 1, a four-byte emoji as 2, so "aé" plus one emoji gives 4.
std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // continuation byte
        units += byte >= 0xF0 ? 2 : 1;        // four-byte sequences need a surrogate pair
    }
    return units;
}

void SetName::start() {
    // The flag is set when the panel is opened, not when a name is accepted, so the next start
    // that reads it as 1 leaves the panel alone.
    if (readInt(*this, keys::registered) == 0) {
        if (panelGantiNama) panelGantiNama->setActive(true);
        writeInt(*this, keys::registered, 1);
    }
    if (auto* found = scene().findInstance<SFX>()) sfx = found->refAs<SFX>();
    ProfileStore* store = profileOf(*this);
    // "Guest" is only shown in the field here; it is not written to the store.
    username = store ? store->getString(keys::username, "Guest") : "Guest";
    if (inputNama) inputNama->setText(username);
}

// An empty result means the name is allowed. The messages are string literals, so the returned
// view stays valid after the call. Emptiness is tested before the minimum length, which would
// otherwise catch it with the less exact message.
std::string_view SetName::refusalFor(const std::string& candidate) {
    const std::size_t length = utf16Length(candidate);
    if (length == 0) return "Nama tidak boleh kosong";
    if (length < kMinLength) return "Nama minimal 3 karakter";
    if (length > kMaxLength) return "Nama maksimal 15 karakter";
    // Compared with what is stored now, not with the name read at creation; with nothing
    // stored the comparison is with the empty name, so "Guest" counts as a new name.
    ProfileStore* store = profileOf(*this);
    const std::string stored = store ? store->getString(keys::username, "") : std::string();
    if (candidate == stored) return "Nama tidak boleh tetap";
    return {};
}

void SetName::say(std::string_view message) {
    log().info(message);
    if (noticeText) noticeText->text = std::string(message);
    if (notice) {
        notice->setActive(false);  // shown afresh: a full showing for every message
        notice->setActive(true);
    }
}

void SetName::refuse(std::string_view message) {
    say(message);
    if (sfx) sfx->PlaySFX(cue::refusal);
}

void SetName::accept(const std::string& candidate) {
    if (ProfileStore* store = profileOf(*this)) {
        store->setString(keys::username, candidate);
        store->save();
    }
}

// Every check comes before the coins are touched, so a refused name costs nothing. The price is
// tested first: a player short of coins is told that, even if the name would be refused too.
void SetName::ChangeName() {
    if (!Stats || !inputNama) return;
    // A balance equal to the price is enough and leaves 0.
    if (Stats->coin < HargaGantiNama) {
        refuse("Coin tidak cukup");
        return;
    }
    const std::string candidate = inputNama->text();
    if (const std::string_view refusal = refusalFor(candidate); !refusal.empty()) {
        refuse(refusal);
        return;
    }
    // The balance is lowered in Stats and then copied to the store, so the two agree.
    Stats->coin = saturatingSub(Stats->coin, HargaGantiNama);
    writeInt(*this, keys::coin, Stats->coin);
    accept(candidate);  // saves the new balance together with the name
    inputNama->setText(candidate);
    say("Nama berhasil diubah");
    if (sfx) sfx->PlaySFX(cue::success);
}

// Follows the same checks and storage as ChangeName but needs neither Stats nor coins. A refusal
// returns before the panel is closed, so the player can try again.
void SetName::SetNameFree() {
    if (!inputNamaAwal) return;
    const std::string candidate = inputNamaAwal->text();
    if (const std::string_view refusal = refusalFor(candidate); !refusal.empty()) {
        refuse(refusal);
        return;
    }
    accept(candidate);
    inputNamaAwal->setText(candidate);
    // Keeps the paid rename field in step with the name just stored.
    if (inputNama) inputNama->setText(candidate);
    say("Nama berhasil diubah");
    if (sfx) sfx->PlaySFX(cue::success);
    if (panelGantiNama) panelGantiNama->setActive(false);
}

// Sets the stored name directly: unlike the two methods above, it runs no refusalFor, shows no
// notice and does not call save().
void SetName::SetNameVoid(const std::string& name) {
    if (ProfileStore* store = profileOf(*this)) store->setString(keys::username, name);
}

void SetName::reflect(FieldVisitor& v) {
    v.field("username", username);
    v.ref("inputNama", inputNama);
    v.ref("inputNamaAwal", inputNamaAwal);
    v.ref("Stats", Stats);
    v.field("HargaGantiNama", HargaGantiNama);
    v.ref("panelGantiNama", panelGantiNama);
    v.ref("sfx", sfx);
    v.ref("notice", notice);
    v.ref("noticeText", noticeText);
}

const MethodTable& SetName::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("ChangeName", &SetName::ChangeName)
                                         .add("SetNameFree", &SetName::SetNameFree)
                                         .add("SetNameVoid", &SetName::SetNameVoid);
    return table;
}

}  // namespace laga
