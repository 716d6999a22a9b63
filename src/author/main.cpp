/*
 * Passes the command line and standard streams to RunDocenta, whose result becomes the exit
 * status.
 */
#include <iostream>

#include "author/cli.h"

int main(int argc, char** argv) {
  return docenta::author::RunDocenta(argc, argv, std::cout, std::cerr);
}
