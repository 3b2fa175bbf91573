#pragma once
// Every key the game keeps in the profile store. Composite keys are a fixed prefix followed at
// once by the item index in decimal digits (clothes item 12 owned: "skin_baju12").

#include <string>
#include <string_view>

namespace laga::keys {

inline constexpr std::string_view coin = "coin";                ///< int: coin balance
inline constexpr std::string_view kill = "kill";                ///< int: online kill total
inline constexpr std::string_view killOffline = "killOffline";  ///< int: single-player kills
inline constexpr std::string_view username = "username";        ///< string: the player's name
inline constexpr std::string_view registered = "register";      ///< int: 1 once naming opened
inline constexpr std::string_view sarung = "sarung";            ///< int: equipped sarong index
inline constexpr std::string_view baju = "baju";                ///< int: equipped clothes index
inline constexpr std::string_view kepala = "kepala";    ///< int: equipped head decoration index
inline constexpr std::string_view senjata = "senjata";  ///< int: equipped weapon index
inline constexpr std::string_view skinTerpilihSarung = "skinTerpilihSarung";
inline constexpr std::string_view skinTerpilihBaju = "skinTerpilihBaju";
inline constexpr std::string_view skinTerpilihKepala = "skinTerpilihKepala";
inline constexpr std::string_view senjataTerpilih = "senjataTerpilih";
inline constexpr std::string_view tampilkan_ads = "tampilkan_ads";  ///< string "True"/"False"
inline constexpr std::string_view app_id = "app_id";
inline constexpr std::string_view inter_id = "inter_id";
inline constexpr std::string_view appid = "appid";

/// Prefixes of the owned-item flags (int 1 = owned).
inline constexpr std::string_view skin_sarung = "skin_sarung";
inline constexpr std::string_view skin_baju = "skin_baju";
inline constexpr std::string_view skin_kepala = "skin_kepala";
inline constexpr std::string_view senjata_ = "senjata_";  ///< the underscore belongs to the prefix

/// A composite key: `prefix` followed directly by `index` in decimal, no leading zeros.
inline std::string composite(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

}  // namespace laga::keys
