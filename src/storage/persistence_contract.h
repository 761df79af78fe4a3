#pragma once

#include <cstdint>
#include <vector>

#include "base/containers.h"
#include "base/fields.h"
#include "storage/startup_validation.h"
#include "storage/state_files.h"

namespace vesk {

// The format version of each persisted surface. It is a record only: no loader consults it.
struct PersistenceManifest {
  uint32_t schema_version = 0;
  SortedMap<uint32_t> surfaces;

  static constexpr TypeInfo kInfo = result_class("PersistenceManifest");
  static constexpr auto fields() {
    return std::tuple{field("schema_version", &PersistenceManifest::schema_version),
                      field("surfaces", &PersistenceManifest::surfaces)};
  }
};

// Reads persistence_manifest.json, brings it up to the current versions and writes it back, never sealed. Adds one
// event, or two after a fallback, and never fails.
PersistenceManifest load_persistence_manifest(const StateFiles& files, std::vector<StartupValidationEvent>& events);

}  // namespace vesk
