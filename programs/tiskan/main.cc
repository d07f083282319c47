#include "platform/host/host_main.h"
#include "programs/tiskan/tiskan.h"

int main(int argc, char** argv) {
  return RunDosProgram(argc, argv, SUITE_INFO_FILE_DIRS, RunTiskan);
}
