#include "storage/persistence_contract.h"

#include "base/json.h"
#include "base/text.h"

namespace vesk {
namespace {

constexpr StateFile kManifestFile{.surface = "persistence_manifest",
                                  .name = "persistence_manifest.json",
                                  .missing_detail = "persistence manifest missing; created current manifest",
                                  .empty_detail = "persistence manifest was empty; created current manifest",
                                  .empty_when = EmptyWhen::Blank};

PersistenceManifest default_persistence_manifest() {
  return {.schema_version = 1,
          .surfaces = {{"belief", 1},
                       {"causal", 1},
                       {"concept", 1},
                       {"maintenance_trends", 1},
                       {"policy", 1},
                       {"reflection_summaries", 1}}};
}

// Returns a text for each version that it changed. Surfaces that it does not know keep theirs.
Strings normalize(PersistenceManifest& manifest) {
  Strings changes;
  const auto set_version = [&](std::string_view name, uint32_t& found, uint32_t current) {
    if (found != current) changes.push_back(fmt::format("{} {} -> {}", name, found, current));
    found = current;
  };
  const PersistenceManifest current = default_persistence_manifest();
  set_version("schema_version", manifest.schema_version, current.schema_version);
  for (const auto& [surface, version] : current.surfaces) set_version(surface, manifest.surfaces[surface], version);
  return changes;
}

}  // namespace

PersistenceManifest load_persistence_manifest(const StateFiles& files, std::vector<StartupValidationEvent>& events) {
  PersistenceManifest manifest = default_persistence_manifest();
  StartupValidationEvent event = files.load(kManifestFile, [&](std::string_view json) {
    manifest = from_json<PersistenceManifest>(json);
    return "";
  });
  if (event.status != startup_status::kLoaded) events.push_back(event);

  const Strings changes = normalize(manifest);
  event.recovered = !changes.empty();
  event.status = event.recovered ? startup_status::kVersionMismatch : startup_status::kLoaded;
  event.detail = event.recovered ? "normalized manifest to current versions: " + join(changes, ", ")
                                 : "loaded current persistence manifest";
  events.push_back(std::move(event));

  ignore_error("nothing depends on the file, and the next open tries again",
               [&] { replace_file(files.path_of(kManifestFile.name), to_json(manifest, {.indented = true})); });
  return manifest;
}

}  // namespace vesk
