/*
 * Runs the program with no beforeShow step and returns its exit code.
 */
#include "startup.h"

int main(int argc, char** argv) {
    return runKelvaror(argc, argv);
}
