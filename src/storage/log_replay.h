#pragma once

#include <cstdint>

#include "base/file.h"
#include "storage/record_log.h"
#include "storage/sealing.h"

namespace vesk {

// What a log holds, and what must be repaired before anything is appended to it.
struct LogContents {
  CognitiveStore::Replay replay;
  uint64_t end = 0;  // The bytes from here on are of no use.
  bool snapshot_rejected = false;
};

// Reads the log and, where it needs to, the directory's snapshot. Changes no file.
LogContents replay_log(const Path& directory, const File& log, const Sealer& sealer);

}  // namespace vesk
