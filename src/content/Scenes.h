#pragma once
// Scene builders and the parts they share.

#include <vector>

#include "platform/core/Scene.h"

namespace laga {
class SFX;
}

namespace laga::content {

/// The Platform object, its flags taken from the launch options.
GameObject& buildPlatform(Scene& scene);
/// The sound-cue player with the refusal, success and equip cues.
SFX& buildSoundCues(Scene& scene);

/// Enemy fighters and anomalies the village starts with.
inline constexpr int kStartingFighters = 6;
inline constexpr int kStartingAnomalies = 4;

void buildMenuScene(Scene& scene);
/// The menu's online panel under `ui`: play now, create room, the room browser with its PIN
/// field and the server address. Inactive until opened.
GameObject& buildOnlineMenu(Scene& scene, GameObject& ui);
/// The page a kicked player sees: a message and a button back into the game.
void buildKickPage(Scene& scene);
/// The single-player village: the player, enemy fighters and anomalies, spawners, props.
void buildOfflineScene(Scene& scene);
/// The village itself (ground, houses, trees, fences, props, struck props) with its solids.
void addVillage(Scene& scene);
/// Where the online village places its players: 32 points along its paths.
std::vector<Vec3> onlineSpawnPoints();
/// The online village: the same village without computer enemies, spawn points for 32 players,
/// the room's heads-up display, kill feed, scoreboard and chat.
void buildOnlineScene(Scene& scene);

}  // namespace laga::content
