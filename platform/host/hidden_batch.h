#ifndef PLATFORM_HOST_HIDDEN_BATCH_H_
#define PLATFORM_HOST_HIDDEN_BATCH_H_

#include <memory>

#include "platform/byte_output.h"

// A batch of files on the host file system (see PosixToolHost), written
// in a hidden directory beside the first of them and renamed into place
// at Commit. The directory is named after the first file, or after the
// path of RemoveAtCommit given before it: the name that numbered files
// are numbered after.
std::unique_ptr<FileBatch> NewHiddenBatch();

#endif  // PLATFORM_HOST_HIDDEN_BATCH_H_
