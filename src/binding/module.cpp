#include <Python.h>

#include <atomic>

#include "belief/contradictions.h"
#include "belief/instability.h"
#include "belief/phase_report.h"
#include "binding/annotation.h"
#include "binding/subjects.h"
#include "causal/edge_kind.h"
#include "causal/phase_report.h"
#include "concept/reports.h"
#include "concept/surfaced_concept.h"
#include "consequence/unit.h"
#include "consequence/verdict.h"
#include "identity/persona.h"
#include "maintenance/config.h"
#include "maintenance/report.h"
#include "policy/listings.h"
#include "policy/phase_report.h"
#include "policy/summaries.h"
#include "project/views.h"
#include "record/record.h"
#include "record/route_state.h"
#include "record/salience.h"
#include "record/taxonomy.h"
#include "record/tool_breakers.h"
#include "record/trust.h"
#include "relation/edges.h"
#include "relation/entity_graph.h"
#include "relation/family.h"
#include "relation/neighbor_mass.h"
#include "review/health_digest.h"
#include "storage/persistence_contract.h"
#include "storage/startup_validation.h"

namespace vesk::binding {
namespace {

// Adds items to the module, and their names to its `__all__`.
class ModuleBuilder {
 public:
  explicit ModuleBuilder(PyModuleDef& definition) : module_(Object::own(PyModule_Create(&definition))) {
    check(PyObject_SetAttrString(module_.get(), "__all__", names_.get()));
  }

  // `describe` gives the item's type stub; a function has its own, recorded with its declaration.
  void add(PyObject* item, DescribeClass describe = nullptr) {
    const Object name = Object::own(PyObject_GetAttrString(item, "__name__"));
    check(PyList_Append(names_.get(), name.get()));
    check(PyObject_SetAttr(module_.get(), name.get(), item));
    module_items().push_back({std::string(from_python<std::string_view>(name.get())), describe});
  }

  template <DataClass T>
  void add_class() {
    add(as_object(class_type_object<T>()), &describe_class<T>);
  }

  void add_function(const PyMethodDef& definition) {
    const Object module_name = Object::own(PyModule_GetNameObject(module_.get()));
    add(Object::own(PyCFunction_NewEx(&keep_forever(definition), module_.get(), module_name.get())).get());
  }

  Object finish() && { return std::move(module_); }

 private:
  Object module_;
  Object names_ = Object::own(PyList_New(0));
};

// The order is that of `__all__`, on which callers may rely.
void register_module(ModuleBuilder& module) {
  module.add(as_object(vesk_type_object()), &describe_engine_class);
  module.add_class<ConsequencePolarity>();
  module.add_class<ConsequenceUnit>();
  module.add_class<ConsequencePolicyHint>();
  module.add_class<Level>();
  module.add_class<Record>();
  module.add_class<RouteStateClass>();
  module.add_class<NeighborMassFootprint>();
  module.add_function(module_function<&neighbor_mass_role_similarity>(
      "neighbor_mass_role_similarity", {"neighbors_a", "neighbors_b"},
      "Python: role similarity (normalized neighbor-mass Jaccard overlap, 0..1) of\n"
      "two entities given their neighbor-id lists. Deterministic, no LLM."));
  module.add_class<CausalEdgeKind>();
  module.add_function(module_function<&classify_causal_edge>(
      "classify_causal_edge",
      {"support_count", "counterevidence", "transition_lift", "positive_effect_signals=0", "negative_effect_signals=0"},
      "Python: classify a typed causal-edge kind from raw signals.\n"
      R"(Returns "precedes", "causes", "enables" or "refutes". Deterministic, no LLM.)"));
  module.add_function(world_fact_function());
  module.add_class<TagTaxonomy>();
  module.add_class<TrustConfig>();
  module.add_class<MaintenanceConfig>();
  module.add_class<MaintenanceReport>();
  module.add_class<ArchivalRule>();
  module.add_class<DecayReport>();
  module.add_class<ReflectReport>();
  module.add_class<ConsolidationReport>();
  module.add_class<EpistemicPhaseReport>();
  module.add_class<BeliefPhaseReport>();
  module.add_class<ConceptPhaseReport>();
  module.add_class<CausalPhaseReport>();
  module.add_class<PolicyPhaseReport>();
  module.add_class<MaintenanceTrendSnapshot>();
  module.add_class<MaintenanceTrendSummary>();
  module.add_class<ReflectionFinding>();
  module.add_class<ReflectionJobReport>();
  module.add_class<ReflectionKindSummary>();
  module.add_class<ReflectionDigest>();
  module.add_class<ReflectionSummary>();
  module.add_class<PhaseTimings>();
  module.add_class<LayerStability>();
  module.add_class<PersistenceManifest>();
  module.add_class<StartupValidationEvent>();
  module.add_class<StartupValidationReport>();
  module.add_class<OperatorReviewIssue>();
  module.add_class<MemoryHealthDigest>();
  module.add_class<SalienceBands>();
  module.add_class<SalienceSummary>();
  module.add_class<BeliefVolatilityBands>();
  module.add_class<BeliefInstabilitySummary>();
  module.add_class<ContradictionCluster>();
  module.add_class<PolicyActionSummary>();
  module.add_class<PolicyDomainSummary>();
  module.add_class<PolicyPressureArea>();
  module.add_class<PolicyLifecycleSummary>();
  module.add_class<SurfacedConcept>();
  module.add_class<SurfacedPolicyHint>();
  module.add_class<StructuralRelation>();
  module.add_class<RelationEdge>();
  module.add_class<RelationDigest>();
  module.add_class<EntityDigest>();
  module.add_class<EntityRelationEdge>();
  module.add_class<EntityGraphNeighbor>();
  module.add_class<EntityGraphDigest>();
  module.add_class<FamilyRelationMember>();
  module.add_class<FamilyGraphSnapshot>();
  module.add_class<PersonDigest>();
  module.add_class<ProjectGraphSnapshot>();
  module.add_class<ProjectStatusSnapshot>();
  module.add_class<ProjectTimelineEntry>();
  module.add_class<ProjectTimelineSnapshot>();
  module.add_class<ProjectDigest>();
  module.add_class<AgentPersona>();
  module.add_class<PersonaTraits>();
  module.add_class<CircuitBreakerConfig>();
}

// The classes belong to the process, so only one interpreter can have them.
void claim_for_this_interpreter() {
  constexpr int64_t kNone = -1;
  static std::atomic<int64_t> owner = kNone;
  const int64_t current = PyInterpreterState_GetID(PyInterpreterState_Get());
  if (current == kNone) throw PythonError{};
  int64_t found = kNone;
  if (!owner.compare_exchange_strong(found, current) && found != current) {
    raise(PyExc_ImportError, "vesk._core does not support sub-interpreters");
  }
}

Object import_module() {
  static PyModuleDef definition{PyModuleDef_HEAD_INIT, "_core", "", 0};
  static PyObject* built = nullptr;

  claim_for_this_interpreter();
  if (!built) {
    ModuleBuilder module(definition);
    register_module(module);
    built = std::move(module).finish().release();
  }
  return Object::share(built);
}

}  // namespace
}  // namespace vesk::binding

PyMODINIT_FUNC PyInit__core() { return vesk::binding::call_method(vesk::binding::import_module); }
