#pragma once

#include "binding/method.h"

// The methods of `Vesk`: one table for each subject, in the file methods/<subject>.cpp.
namespace vesk::binding {

Methods belief_methods();
Methods causal_methods();
Methods concept_methods();
Methods consequence_methods();
Methods embedding_methods();
Methods explain_methods();
Methods identity_methods();
Methods lifecycle_methods();
Methods policy_methods();
Methods maintenance_methods();
Methods project_methods();
Methods recall_methods();
Methods review_methods();
Methods record_methods();
Methods relation_methods();
Methods rerank_mode_methods();
Methods scoped_recall_methods();
Methods settings_methods();
Methods statistics_methods();
Methods store_methods();
Methods transfer_methods();

// The module function that belongs to the consequence methods.
PyMethodDef world_fact_function();

inline Methods all_methods() {
  Methods all;
  const auto add = [&](const Methods& subject) { all.insert(all.end(), subject.begin(), subject.end()); };
  add(belief_methods());
  add(causal_methods());
  add(concept_methods());
  add(consequence_methods());
  add(embedding_methods());
  add(explain_methods());
  add(identity_methods());
  add(lifecycle_methods());
  add(policy_methods());
  add(maintenance_methods());
  add(project_methods());
  add(recall_methods());
  add(review_methods());
  add(record_methods());
  add(relation_methods());
  add(rerank_mode_methods());
  add(scoped_recall_methods());
  add(settings_methods());
  add(statistics_methods());
  add(store_methods());
  add(transfer_methods());
  return all;
}

}  // namespace vesk::binding
