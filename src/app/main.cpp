/*
 * Passes the arguments to RunDocplay and returns its result as the process's exit status.
 */
#include "app/program.h"

int main(int argc, char** argv) { return docenta::RunDocplay(argc, argv); }
