#include "binding/subjects.h"
#include "engine/consequences.h"

namespace vesk::binding {
namespace {

constexpr const char* kVerdictDoc = R"(Scar-protected verdict for a (situation, action) pair.

Returns a dict: {"verdict": "supports"|"refutes"|"inconclusive",
"supports": int, "refutes": int, "inconclusive": int, "abstain": bool}.
A lived `refutes` always wins over later supporting frequency (the
gaslight guard); `abstain` is true while nothing has resolved the pair.)";

constexpr const char* kAbstainDoc = R"(True when the agent should abstain on this (situation, action) pair —
no lived consequence has resolved it. Honest "I haven't verified this".)";

constexpr const char* kHintDoc = R"(Scar-protected runtime policy hint for a (situation, action) pair.

Returns a dict: {"hint": "avoid"|"prefer"|"verify_first", "reason": str,
"verdict": "supports"|"refutes"|"inconclusive", "supports": int,
"refutes": int, "requires_evidence": bool, "should_block": bool,
"scar": bool, "situation": str, "action": str}. A refuted action yields
`avoid` + `should_block`; an unverified one yields `verify_first` +
`requires_evidence`. Deterministic, no LLM.)";

constexpr const char* kWorldFactDoc = R"(Python: derive a 3-state world fact ("supports" | "refutes" | "inconclusive")
from a real command's captured output. The agent runs the command itself and
passes the result here. A failure marker (or a dirty exit with no success
marker) ⇒ refutes; a success marker ⇒ supports; otherwise inconclusive (the
evidence debt stays open). Deterministic, no LLM, no execution here.)";

constexpr const char* kRecordFactDoc = R"(Close an evidence debt by recording a world fact for a (situation, action).

This is the Python-reachable end of the executable-judge loop: pass the
3-state fact ("supports" | "refutes" | "inconclusive") produced by
`world_fact_from_output` from a real command, and it is captured as a
scar-protected consequence:
  * "supports"     → a confirming consequence (trust +1);
  * "refutes"      → a refuting consequence (trust -1) — a lived scar that
    later supporting frequency can never bury (see `consequence_verdict`);
  * "inconclusive" → nothing is recorded; the debt stays open.

Returns the new consequence unit's record id, or None for inconclusive.)";

ConsequenceUnitDict capture_consequence(EngineState& engine, std::string situation, std::string action,
                                        std::string consequence, int32_t trust, std::optional<Strings> scope,
                                        std::optional<Strings> provenance, std::optional<StringMap> links,
                                        std::optional<std::string> namespace_name) {
  return {capture_consequence_unit(
      engine, {std::move(situation), std::move(action), std::move(consequence), trust, std::move(scope),
               std::move(provenance), std::move(links), std::move(namespace_name)})};
}

}  // namespace

Methods consequence_methods() {
  return {
      method<&capture_consequence>(
          "capture_consequence",
          {"situation", "action", "consequence", "trust=0", "scope", "provenance", "links", "namespace"}, Gil::Release),
      method<&record_world_fact>("record_world_fact", {"situation", "action", "fact", "namespace"}, Gil::Release,
                                 kRecordFactDoc),
      method<&consequence_verdict>("consequence_verdict", {"situation", "action", "namespace"}, Gil::Release,
                                   kVerdictDoc),
      method<&should_abstain_on>("should_abstain_on", {"situation", "action", "namespace"}, Gil::Hold, kAbstainDoc),
      method<&consequence_policy_hint>("policy_hint", {"situation", "action", "namespace"}, Gil::Release, kHintDoc),
      method<&get_consequence_unit>("get_consequence_unit", {"record_id"}),
      method<&get_consequence_units>("get_consequence_units", {"query", "limit", "namespace"}, Gil::Release),
      method<&explain_consequence_unit>("explain_consequence_unit", {"record_id"}),
  };
}

PyMethodDef world_fact_function() {
  return module_function<&world_fact_from_output>(
      "world_fact_from_output", {"exit_code", "stdout", "stderr", "success_markers", "failure_markers"}, kWorldFactDoc);
}

}  // namespace vesk::binding
