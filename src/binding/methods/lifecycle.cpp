#include "engine/lifecycle.h"

#include "binding/subjects.h"

namespace vesk::binding {
namespace {

using Ignored = const std::optional<Object>&;

Object enter_engine_context(EngineObject& self) { return Object::share(&self.header); }

bool exit_engine_context(EngineState& engine, Ignored /*type*/, Ignored /*value*/, Ignored /*traceback*/) {
  close_and_persist_indexes(engine);
  return false;
}

bool is_encrypted(const EngineState& engine) { return engine.sealer.has_key(); }

PersistenceManifest get_persistence_manifest(const EngineState& engine) { return engine.persistence_manifest; }

StartupValidationReport get_startup_validation_report(const EngineState& engine) { return engine.startup_report; }

// The engine has no thread of its own: maintenance runs when the caller asks for it. These only accept the calls.
void start_background(const EngineState& /*engine*/, std::optional<uint64_t> /*interval_secs*/) {}
void stop_background(const EngineState& /*engine*/) {}
bool is_background_running(const EngineState& /*engine*/) { return false; }

}  // namespace

Methods lifecycle_methods() {
  return {
      method<&enter_engine_context>("__enter__"),
      method<&exit_engine_context>("__exit__", {"_exc_type", "_exc_val", "_exc_tb"}),
      method<&close_and_persist_indexes>("close"),
      method<&flush_stores>("flush"),
      method<&is_encrypted>("is_encrypted"),
      method<&get_persistence_manifest>("get_persistence_manifest"),
      method<&get_startup_validation_report>("get_startup_validation_report"),
      method<&start_background>("start_background", {"interval_secs"}),
      method<&stop_background>("stop_background"),
      method<&is_background_running>("is_background_running"),
  };
}

}  // namespace vesk::binding
