#pragma once
// #V: plays a one-bit voice recording (.VOI) on the speaker.
#include <cstdint>
#include <vector>

namespace docenta {

struct Player;

// A voice file plays at most this many bytes (about 29 seconds).
inline constexpr std::size_t kVoiceBufferBytes = 60000;

// The script line holds the voice file's name (its name part is used).
void HandleVoice(Player& p);

// Where voice playback does not work: the caution screen, up to 30 s or until a key.
void ShowVoiceCaution(Player& p);

}  // namespace docenta
