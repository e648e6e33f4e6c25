// The prompt player as a loadable module: the audio libraries come into the process with the
// first prompt that plays, not at start.
#include "voice/prompt_player.h"

extern "C" __attribute__((visibility("default"))) abacor::PromptStarter*
abacor_create_prompt_player() {
    return new abacor::PromptPlayer();
}
