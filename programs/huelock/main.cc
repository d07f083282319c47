#include "platform/host/host_main.h"
#include "programs/huelock/huelock.h"

int main(int argc, char** argv) {
  return RunDosProgram(argc, argv, SUITE_INFO_FILE_DIRS, RunHuelock);
}
