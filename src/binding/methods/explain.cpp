#include "engine/explain.h"

#include "binding/subjects.h"

namespace vesk::binding {

Methods explain_methods() {
  return {
      // It runs the caller's embedding function, which must be free to take the interpreter lock.
      method<&explain_recall>("explain_recall", {"query", "top_k", "min_strength", "expand_connections", "namespace"},
                              Gil::Release),
      method<&build_record_explanation>("explain_record", {"record_id"}),
      method<&build_provenance_chain>("provenance_chain", {"record_id"}),
      method<&explainability_bundle>("explainability_bundle", {"record_id"}),
      method<&build_context_capsule>("build_context_capsule", {"purpose", "token_budget=2000", "namespace"}),
  };
}

}  // namespace vesk::binding
