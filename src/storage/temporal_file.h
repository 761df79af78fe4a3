#pragma once

#include "base/containers.h"
#include "base/file.h"

// temporal.bin: texts by record id, which are carried from one open to the next.
namespace vesk {

// Nothing from a file that is missing or damaged anywhere.
StringMap read_temporal_texts(const Path& directory);
void write_temporal_texts(const Path& directory, const StringMap& texts);

}  // namespace vesk
