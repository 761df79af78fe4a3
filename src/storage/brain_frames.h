#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/file.h"
#include "storage/brain_file.h"
#include "storage/sealing.h"

// The form of the frames in brain.vesk.
namespace vesk {

void put_frame(std::string& out, const BrainFile::NewFrame& frame, const Sealer& sealer);

// Shows the complete frames from `offset` on to the visitor, and returns where the last of them ends. A frame whose
// lengths are damaged is passed over.
uint64_t read_frames(const File& file, uint64_t offset,
                     const std::function<void(const BrainFile::StoredFrame&)>& visit);

}  // namespace vesk
