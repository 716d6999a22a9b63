#pragma once
// docplay from its arguments to its exit status: the host, the machine, the player, the run,
// and the one place where every end of the run arrives.
namespace docenta {

int RunDocplay(int argc, char** argv);

}  // namespace docenta
