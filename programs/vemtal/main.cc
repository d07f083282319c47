/*
 * Hands RunVemtal to the host layer and returns its exit code.
 */
#include "platform/host/host_main.h"
#include "programs/vemtal/vemtal.h"

int main(int argc, char** argv) {
  return RunDosProgram(argc, argv, SUITE_INFO_FILE_DIRS,
                       SUITE_PROGRAM_ABOUT(nullptr), RunVemtal);
}
