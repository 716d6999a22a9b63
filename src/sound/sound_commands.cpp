/*
 * Ties the letters P and V to their handlers, once per player, since RegisterFamily rejects
 * repeats.
 */
#include "sound/sound_commands.h"

#include "script/command_families.h"
#include "sound/music_command.h"
#include "sound/voice_command.h"

namespace docenta {

void RegisterSoundCommands(Player& p) {
  RegisterFamily(p, 'P', HandleMusic);
  RegisterFamily(p, 'V', HandleVoice);
}

}  // namespace docenta
