#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/deferred_writes.h"
#include "base/file.h"
#include "base/guarded.h"
#include "belief/belief.h"
#include "belief/claims.h"
#include "causal/causal_engine.h"
#include "concept/concept_engine.h"
#include "concept/surface.h"
#include "history/reflections.h"
#include "history/topology.h"
#include "history/trends.h"
#include "index/synonyms.h"
#include "maintenance/config.h"
#include "maintenance/layer_stability.h"
#include "policy/policy_engine.h"
#include "project/research.h"
#include "recall/cache.h"
#include "recall/counters.h"
#include "recall/hit.h"
#include "recall/rerank.h"
#include "recall/rerank_modes.h"
#include "record/credibility.h"
#include "record/taxonomy.h"
#include "record/tool_breakers.h"
#include "record/trust.h"
#include "storage/audit_log.h"
#include "storage/directory_lock.h"
#include "storage/labelled_snapshots.h"
#include "storage/persistence_contract.h"
#include "storage/sealing.h"
#include "storage/startup_validation.h"
#include "storage/state_files.h"
#include "table/generation.h"
#include "table/record_table.h"

namespace vesk {

// Turns a text into a vector, or into nothing when it fails. It runs Python code.
using EmbeddingFunction = std::function<std::optional<Embedding>(std::string_view text)>;

// Everything behind one `Vesk` object. Any number of threads use it at once.
//
// Locks are taken in one order: the cycle's mutex, records, beliefs, concepts, causal patterns, policy hints. Every
// other lock is a leaf: nothing is taken under it. Nobody calls Python while holding any of them.
struct EngineState {
  // Opens the records and the audit log of a directory that exists. open_engine does the rest.
  EngineState(std::string_view path, std::optional<std::string_view> password);

  // The directory and its files

  const std::string shown_path;  // As the caller gave it.
  const Path directory;          // Resolved once, so that a change of the working directory does no harm.
  DirectoryLock directory_lock;
  const Sealer sealer;
  Generation recall_generation;
  // Recalls defer their activation of what they found (recall/activation.h), which runs under this write lock.
  DeferringGuarded<RecordTable> records;
  AuditLogger audit;
  StateFiles state_files;
  const LabelledSnapshots snapshots;

  // The knowledge layers

  Guarded<BeliefEngine> beliefs;
  Guarded<ConceptEngine> concepts;
  Guarded<CausalEngine> causal;
  Guarded<PolicyEngine> policies;

  // What recalls read of the layers. Each write to a layer renews it (layer_views.h), and its locks are leaves.

  Guarded<ConceptSurface> concept_surface;
  ConceptSurfaceCounters surface_counters;
  // A recall takes a pointer and lets go of the lock at once, so it never holds two of these.
  Guarded<std::shared_ptr<const RerankFactors>> concept_factors{std::make_shared<const RerankFactors>()};
  Guarded<std::shared_ptr<const RerankFactors>> causal_factors{std::make_shared<const RerankFactors>()};
  Guarded<std::shared_ptr<const RerankFactors>> policy_factors{std::make_shared<const RerankFactors>()};

  // Recall

  RecallCache<std::string> recall_text_cache{recall_generation};
  RecallCache<RecallHits> structured_recall_cache{recall_generation};
  Guarded<SortedMap<StringSet>> sessions;  // The ids that each open session has recalled.
  Guarded<Topology> co_retrieval;
  Guarded<EmbeddingFunction> embedding_fn;
  Guarded<SynonymMap> synonyms;
  mutable AnswerCounter recalls;
  mutable AnswerCounter searches;

  // Maintenance

  std::mutex cycle_mutex;
  ClusterMemo cluster_memo;       // Only a cycle, which holds cycle_mutex, touches it.
  Guarded<LayerKeys> layer_keys;  // As the last cycle left the layers. Not saved.
  Guarded<TrendHistory> trend_history;
  Guarded<ReflectionHistory> reflection_history;

  // Set by open_engine and never changed

  PersistenceManifest persistence_manifest;
  StartupValidationReport startup_report;

  // Work in progress, which is not saved

  Guarded<ResearchProjects> research_projects;

  // Settings, none of which is saved

  Guarded<TagTaxonomy> taxonomy;
  Guarded<TrustConfig> trust_config;
  Guarded<MaintenanceConfig> maintenance_config;
  Guarded<RerankModes> rerank_modes;
  Guarded<CredibilityTable> credibility;
  Guarded<ToolBreakers> tool_breakers;
};

// For an operation that must not begin on a closed engine. The caller holds no lock.
inline void require_open(const EngineState& engine) { engine.records.read()->require_open(); }

}  // namespace vesk
