#pragma once

#include <string>
#include <vector>

#include "explain/digest_forms.h"
#include "explain/provenance_chain.h"

namespace vesk {

// All that can be said of why a record is what it is, in one value. Its sections are read one after another, so a
// maintenance cycle in between can make the later ones newer than the explanation.
struct ExplainabilityBundle {
  std::string record_id;
  ExplanationItem explanation;
  ProvenanceChain provenance;
  std::vector<CorrectionEntry> record_corrections;
  std::vector<CorrectionEntry> belief_corrections;
  std::vector<CorrectionEntry> causal_corrections;
  std::vector<CorrectionEntry> policy_corrections;
  ReflectionDigestForm reflection_digest;
  std::vector<FindingForm> related_reflection_findings;
  BeliefInstabilityForm belief_instability;
  TrendSummaryForm maintenance_trends;

  static constexpr TypeInfo kInfo = plain_type("ExplainabilityBundle");
  static constexpr auto fields() {
    using B = ExplainabilityBundle;
    return std::tuple{field("record_id", &B::record_id),
                      field("explanation", &B::explanation),
                      field("provenance", &B::provenance),
                      field("record_corrections", &B::record_corrections),
                      field("belief_corrections", &B::belief_corrections),
                      field("causal_corrections", &B::causal_corrections),
                      field("policy_corrections", &B::policy_corrections),
                      field("reflection_digest", &B::reflection_digest),
                      field("related_reflection_findings", &B::related_reflection_findings),
                      field("belief_instability", &B::belief_instability),
                      field("maintenance_trends", &B::maintenance_trends)};
  }
};

// Fills the correction sections from the explanation's targets.
void add_corrections(ExplainabilityBundle& bundle, const std::vector<CorrectionEntry>& corrections);

}  // namespace vesk
