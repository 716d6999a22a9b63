/*
 * Leaves all the work to RunDocplay, whose return value becomes the exit status.
 */
#include "app/native/docplay.h"

int main(int argc, char** argv) { return docenta::RunDocplay(argc, argv); }
