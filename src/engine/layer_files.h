#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"
#include "engine/engine_state.h"

// How each of the four knowledge layers is loaded, saved and corrected.
namespace vesk {

// Leaves the layer as it is unless the whole file can be read. `describe(layer)` gives the "loaded" event's detail.
template <class Layer, class Describe>
StartupValidationEvent load_layer(EngineState& engine, const StateFile& file, Guarded<Layer>& guarded,
                                  Describe describe) {
  return engine.state_files.load(file, [&](std::string_view json) {
    guarded.set(from_json<Layer>(json));
    return describe(*guarded.read());
  });
}

// The caller holds the layer's lock, so that the files are written in the order of the changes.
template <class Layer>
void save_layer(EngineState& engine, const StateFile& file, const Layer& layer) {
  engine.state_files.save(file.name, to_json(layer, {.exponent_sign = ExponentSign::NegativeOnly}));
}

// The same for the maintenance cycle, which goes on when the file cannot be written.
template <class Layer>
void try_save_layer(EngineState& engine, const StateFile& file, const Layer& layer) {
  ignore_error("the layer stands in memory, and the next cycle saves it", [&] { save_layer(engine, file, layer); });
}

// What the audit log says of a correction.
struct Correction {
  std::string_view target_kind;
  std::string_view operation;
  std::string_view reason;
};

// Changes entries of a layer, saves it, clears the recall caches and logs one correction for each entry. When the
// save fails it throws, and none of that has happened. The caller holds neither this layer's lock nor a later one.
//
// `select(const Layer&)` returns the ids of the entries that are to change, and `change(Layer&, id)` changes one of
// them, in a copy of the layer. Returns whether there was any.
template <class Layer, class Select, class Change>
bool correct_entries(EngineState& engine, const StateFile& file, Guarded<Layer>& guarded, const Correction& correction,
                     Select select, Change change) {
  // Letting go of the write lock renews what recalls read of the layer. That is worth sparing when nothing is to
  // change, and it must come before the caches are cleared.
  if (select(*guarded.read()).empty()) return false;
  Strings ids;
  {
    const auto layer = guarded.write();
    ids = select(std::as_const(*layer));
    if (ids.empty()) return false;

    Layer corrected = *layer;
    for (const std::string& id : ids) change(corrected, id);
    save_layer(engine, file, corrected);
    *layer = std::move(corrected);
  }
  engine.recall_generation.advance();
  for (const std::string& id : ids) {
    engine.audit.log_correction(correction.target_kind, id, correction.operation, correction.reason);
  }
  return true;
}

// The `select` for one id, which chooses nothing when the layer's map `entries` lacks it.
template <class Layer, class Map>
auto entry_with_id(Map Layer::*entries, std::string_view id) {
  return [=](const Layer& layer) { return (layer.*entries).contains(id) ? Strings{std::string(id)} : Strings{}; };
}

}  // namespace vesk
