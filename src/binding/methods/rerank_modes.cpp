#include "engine/rerank_modes.h"

#include "binding/subjects.h"

namespace vesk::binding {

Methods rerank_mode_methods() {
  return {
      method<&set_belief_rerank_mode>("set_belief_rerank_mode", {"mode"}, Gil::Hold,
                                      "Set belief-aware recall reranking mode (Python binding).\n"
                                      R"(mode: "off" | "shadow" | "limited")"),
      method<&set_concept_surface_mode>("set_concept_surface_mode", {"mode"}, Gil::Hold,
                                        "Set concept surface mode (Python binding).\n"
                                        R"(mode: "off" | "inspect" | "limited")"),
      method<&set_causal_rerank_mode>("set_causal_rerank_mode", {"mode"}, Gil::Hold,
                                      "Set causal pattern recall reranking mode (Python binding).\n"
                                      R"(mode: "off" | "limited")"),
      method<&set_policy_rerank_mode>("set_policy_rerank_mode", {"mode"}, Gil::Hold,
                                      "Set policy hint recall reranking mode (Python binding).\n"
                                      R"(mode: "off" | "limited")"),
      method<&enable_full_cognitive_stack>(
          "enable_full_cognitive_stack", {}, Gil::Hold,
          "Enable all four cognitive recall reranking signals (Python binding).\n\n"
          "Equivalent to calling `set_belief_rerank_mode(\"limited\")`,\n"
          "`set_concept_surface_mode(\"limited\")`, `set_causal_rerank_mode(\"limited\")`,\n"
          "and `set_policy_rerank_mode(\"limited\")` in one call."),
      method<&disable_full_cognitive_stack>(
          "disable_full_cognitive_stack", {}, Gil::Hold,
          "Disable all four cognitive recall reranking signals (Python binding).\n\n"
          "Resets every phase to Off. Counterpart to `enable_full_cognitive_stack()`."),
  };
}

}  // namespace vesk::binding
