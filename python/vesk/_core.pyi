# The types of vesk._core. `make stubs` writes this file from the binding's own tables: do not edit it.

from collections.abc import Sequence
from typing import Any, ClassVar, NotRequired, TypedDict, final

__all__ = [
    "Vesk",
    "ConsequencePolarity",
    "ConsequenceUnit",
    "ConsequencePolicyHint",
    "Level",
    "Record",
    "RouteStateClass",
    "NeighborMassFootprint",
    "neighbor_mass_role_similarity",
    "CausalEdgeKind",
    "classify_causal_edge",
    "world_fact_from_output",
    "TagTaxonomy",
    "TrustConfig",
    "MaintenanceConfig",
    "MaintenanceReport",
    "ArchivalRule",
    "DecayReport",
    "ReflectReport",
    "ConsolidationReport",
    "EpistemicPhaseReport",
    "BeliefPhaseReport",
    "ConceptPhaseReport",
    "CausalPhaseReport",
    "PolicyPhaseReport",
    "MaintenanceTrendSnapshot",
    "MaintenanceTrendSummary",
    "ReflectionFinding",
    "ReflectionJobReport",
    "ReflectionKindSummary",
    "ReflectionDigest",
    "ReflectionSummary",
    "PhaseTimings",
    "LayerStability",
    "PersistenceManifest",
    "StartupValidationEvent",
    "StartupValidationReport",
    "OperatorReviewIssue",
    "MemoryHealthDigest",
    "SalienceBands",
    "SalienceSummary",
    "BeliefVolatilityBands",
    "BeliefInstabilitySummary",
    "ContradictionCluster",
    "PolicyActionSummary",
    "PolicyDomainSummary",
    "PolicyPressureArea",
    "PolicyLifecycleSummary",
    "SurfacedConcept",
    "SurfacedPolicyHint",
    "StructuralRelation",
    "RelationEdge",
    "RelationDigest",
    "EntityDigest",
    "EntityRelationEdge",
    "EntityGraphNeighbor",
    "EntityGraphDigest",
    "FamilyRelationMember",
    "FamilyGraphSnapshot",
    "PersonDigest",
    "ProjectGraphSnapshot",
    "ProjectStatusSnapshot",
    "ProjectTimelineEntry",
    "ProjectTimelineSnapshot",
    "ProjectDigest",
    "AgentPersona",
    "PersonaTraits",
    "CircuitBreakerConfig",
]


class Belief(TypedDict):
    id: str
    key: str
    state: str
    winner_id: str | None
    hypothesis_ids: list[str]
    score: float
    confidence: float
    support_mass: float
    conflict_mass: float
    stability: float
    volatility: float
    world_verdict: str
    should_abstain: bool
    last_updated: float


class ConsequenceUnitDict(TypedDict):
    record_id: str
    situation: str
    action: str
    consequence: str
    trust: int
    scope: list[str]
    provenance: list[str]
    links: dict[str, str]
    namespace: str
    captured_at: float
    polarity: str
    readout: str


class ConsequenceVerdict(TypedDict):
    verdict: str
    supports: int
    refutes: int
    inconclusive: int
    abstain: bool


class ConsequencePolicyHintDict(TypedDict):
    situation: str
    action: str
    hint: str
    reason: str
    verdict: str
    supports: int
    refutes: int
    requires_evidence: bool
    should_block: bool
    scar: bool


class AnswerSupport(TypedDict):
    significance_phrase: str | None
    uncertainty_phrase: str | None
    contradiction_phrase: str | None
    reflection_phrase: str | None
    recommended_framing: str


class BeliefSummary(TypedDict):
    id: str
    state: str
    confidence: float
    support_mass: float
    conflict_mass: float
    stability: float
    volatility: float
    has_unresolved_evidence: bool


class ConceptReference(TypedDict):
    id: str
    key: str
    state: str
    confidence: float


class CorrectionEntry(TypedDict):
    timestamp: int
    time_iso: str
    target_kind: str
    target_id: str
    operation: str
    reason: str
    session_id: str


class CausalPatternReference(TypedDict):
    id: str
    key: str
    state: str
    causal_strength: float
    invalidation_reason: str | None
    invalidated_at: float | None
    corrections: list[CorrectionEntry]


class PolicyHintReference(TypedDict):
    id: str
    key: str
    state: str
    action_kind: str
    policy_strength: float


class SignalTrace(TypedDict):
    raw_score: float
    rank: int
    rrf_share: float


class ItemTrace(TypedDict):
    sdr: SignalTrace | None
    ngram: SignalTrace | None
    tags: SignalTrace | None
    embedding: SignalTrace | None
    rrf_score: float
    graph_score: float
    causal_score: float
    pre_trust_score: float
    trust_multiplier: float
    pre_rerank_score: float
    rerank_delta: float
    final_score: float


class ExplanationItem(TypedDict):
    rank: int
    record_id: str
    score: float
    namespace: str
    salience: float
    salience_reason: str | None
    salience_explanation: str | None
    content_preview: str
    because_record_id: str | None
    because_preview: str | None
    has_unresolved_evidence: bool
    honesty_note: str | None
    contradiction_dependency: bool
    reflection_references: list[str]
    answer_support: AnswerSupport
    belief: BeliefSummary | None
    concepts: list[ConceptReference]
    causal_patterns: list[CausalPatternReference]
    policy_hints: list[PolicyHintReference]
    trace: ItemTrace


class RecallExplanation(TypedDict):
    query: str
    top_k: int
    result_count: int
    latency_ms: float
    belief_rerank_mode: str
    concept_surface_mode: str
    causal_rerank_mode: str
    policy_rerank_mode: str
    items: list[ExplanationItem]


class ProvenanceChain(TypedDict):
    record_id: str
    namespace: str
    content_preview: str
    build_latency_ms: float
    because_record_id: str | None
    because_preview: str | None
    narrative: str
    steps: list[str]
    details: ExplanationItem


class ReflectionKindSummaryDict(TypedDict):
    kind: str
    count: int
    high_severity_count: int
    avg_score: float


class ReflectionFindingDict(TypedDict):
    kind: str
    namespace: str
    title: str
    detail: str
    related_ids: list[str]
    score: float
    severity: str


class ReflectionDigestDict(TypedDict):
    summary_count: int
    total_findings: int
    high_severity_findings: int
    latest_timestamp: str
    latest_dominant_phase: str
    kinds: list[ReflectionKindSummaryDict]
    namespaces: list[str]
    top_findings: list[ReflectionFindingDict]


class BeliefVolatilityBandsDict(TypedDict):
    low: int
    medium: int
    high: int


class BeliefInstabilitySummaryDict(TypedDict):
    total_beliefs: int
    resolved: int
    unresolved: int
    singleton: int
    empty: int
    contradiction_cluster_count: int
    high_volatility_count: int
    low_stability_count: int
    avg_volatility: float
    avg_stability: float
    volatility_bands: BeliefVolatilityBandsDict


class MaintenanceTrendSnapshotDict(TypedDict):
    timestamp: str
    total_records: int
    records_archived: int
    insights_found: int
    volatile_records: int
    belief_churn: float
    causal_rejection_rate: float
    policy_suppression_rate: float
    feedback_beliefs_touched: int
    feedback_net_confidence_delta: float
    feedback_net_volatility_delta: float
    correction_events: int
    cumulative_corrections: int
    cycle_time_ms: float
    dominant_phase: str


class MaintenanceTrendSummaryDict(TypedDict):
    snapshot_count: int
    avg_belief_churn: float
    avg_causal_rejection_rate: float
    avg_policy_suppression_rate: float
    avg_cycle_time_ms: float
    avg_correction_events: float
    total_corrections_in_window: int
    latest_dominant_phase: str
    recent: list[MaintenanceTrendSnapshotDict]


class ExplainabilityBundle(TypedDict):
    record_id: str
    explanation: ExplanationItem
    provenance: ProvenanceChain
    record_corrections: list[CorrectionEntry]
    belief_corrections: list[CorrectionEntry]
    causal_corrections: list[CorrectionEntry]
    policy_corrections: list[CorrectionEntry]
    reflection_digest: ReflectionDigestDict
    related_reflection_findings: list[ReflectionFindingDict]
    belief_instability: BeliefInstabilitySummaryDict
    maintenance_trends: MaintenanceTrendSummaryDict


class CapsuleEntry(TypedDict):
    record_id: str
    category: str
    content: str
    source_type: str
    semantic_type: str
    level: str
    confidence: float
    strength: float
    salience: float
    estimated_tokens: int
    selection_reasons: list[str]


class ContextCapsule(TypedDict):
    namespace: str
    purpose: str
    token_budget: int
    estimated_tokens: int
    source_record_count: int
    omitted_count: int
    refutation_count: int
    evidence_debt_count: int
    contradiction_count: int
    capsule_hash: str
    entries: list[CapsuleEntry]


class PolicyHint(TypedDict):
    id: str
    key: str
    namespace: str
    domain: str
    action_kind: str
    recommendation: str
    state: str
    trigger_causal_ids: list[str]
    trigger_concept_ids: list[str]
    trigger_belief_ids: list[str]
    supporting_record_ids: list[str]
    cause_record_ids: list[str]
    confidence: float
    utility_score: float
    risk_score: float
    policy_strength: float
    last_updated: float


class ReflectCounts(TypedDict):
    promoted: int
    archived: int


class ConsolidationCounts(TypedDict):
    merged: int
    checked: int


class Insight(TypedDict):
    insight_type: str
    severity: str
    phase: str
    record_ids: list[str]
    description: str
    evidence: dict[str, str]


class NamespaceBeliefStateSummary(TypedDict):
    resolved: int
    unresolved: int
    singleton: int
    empty: int
    high_volatility_count: int
    avg_volatility: float


class NamespaceTopConcept(TypedDict):
    concept_id: str
    key: str
    confidence: float
    state: str
    record_count: int
    belief_count: int


class NamespaceProfile(TypedDict):
    namespace: str
    record_count: int
    concept_count: int
    stable_concept_count: int
    concept_signatures: list[str]
    tags: list[str]
    structural_relation_types: list[str]
    causal_signatures: list[str]
    belief_state_summary: NamespaceBeliefStateSummary | None
    correction_count: int | None
    correction_density: float | None
    top_concepts: list[NamespaceTopConcept]


class NamespacePairSimilarity(TypedDict):
    namespace_a: str
    namespace_b: str
    shared_concept_signatures: list[str]
    concept_signature_similarity: float
    shared_tags: list[str]
    tag_jaccard: float
    shared_structural_relation_types: list[str]
    structural_similarity: float
    shared_causal_signatures: list[str]
    causal_signature_similarity: float


class CrossNamespaceDigest(TypedDict):
    namespace_count: int
    latency_ms: float
    compact_summary: bool
    included_dimensions: list[str]
    namespaces: list[NamespaceProfile]
    pairs: list[NamespacePairSimilarity]


class ResearchPlan(TypedDict):
    id: str
    topic: str
    depth: str
    queries: list[str]


class EvidenceReceipt(TypedDict):
    admission: str
    integrity_valid: bool
    document_id: str
    revision_id: str
    content_hash: str
    span_hash: str
    byte_start: int
    byte_end: int


class ConceptAnnotation(TypedDict):
    id: str
    key: str
    state: str
    namespace: str
    semantic_type: str
    core_terms: list[str]
    tags: list[str]
    abstraction_score: float
    confidence: float
    cluster_size: int


class StructuredHit(TypedDict):
    id: str
    content: str
    score: float
    level: str
    strength: float
    salience: float
    tags: list[str]
    source_type: str
    trust: NotRequired[str | None]
    source: NotRequired[str | None]
    concepts: NotRequired[list[ConceptAnnotation] | None]


class ProvenanceHit(TypedDict):
    id: str
    content: str
    score: float
    effective_score: float
    base_score: float
    provenance: str
    level: str
    strength: float
    tags: list[str]
    source_type: str


class FullHit(TypedDict):
    id: str
    content: str
    score: float
    level: str
    strength: float
    tags: list[str]
    source_type: str
    metadata: dict[str, str]
    trust: NotRequired[str | None]
    source: NotRequired[str | None]
    concepts: NotRequired[list[ConceptAnnotation] | None]


class TemporalHit(TypedDict):
    id: str
    content: str
    score: float
    level: str
    strength: float
    tags: list[str]
    created_at: float
    source_type: str
    trust: NotRequired[str | None]
    concepts: NotRequired[list[ConceptAnnotation] | None]


class RecallHitStats(TypedDict):
    recall_total: int
    recall_empty: int
    search_total: int
    search_empty: int


class ContradictionReviewItem(TypedDict):
    cluster_id: str
    namespace: str
    title: str
    belief_ids: list[str]
    belief_keys: list[str]
    record_ids: list[str]
    shared_tags: list[str]
    unresolved_belief_count: int
    high_volatility_belief_count: int
    dependent_causal_patterns: int
    dependent_policy_hints: int
    downstream_impact: int
    total_conflict_mass: float
    avg_volatility: float
    avg_stability: float
    priority_score: float
    severity: str


class CorrectionReviewItem(TypedDict):
    timestamp: int
    time_iso: str
    target_kind: str
    target_id: str
    operation: str
    reason: str
    session_id: str
    namespace: str
    title: str
    repeat_count: int
    dependent_causal_patterns: int
    dependent_policy_hints: int
    downstream_impact: int
    priority_score: float
    severity: str


class SuggestedCorrection(TypedDict):
    target_kind: str
    target_id: str
    namespace: str
    reason_kind: str
    suggested_action: str
    reason_detail: str
    priority_score: float
    severity: str
    supporting_record_id: str | None
    provenance: ProvenanceChain | None


class SuggestedCorrectionReport(TypedDict):
    scan_latency_ms: float
    entries: list[SuggestedCorrection]


class NamespaceGovernanceStatus(TypedDict):
    namespace: str
    record_count: int
    belief_count: int
    correction_count: int
    correction_density: float
    high_volatility_belief_count: int
    low_stability_belief_count: int
    instability_score: float
    instability_level: str
    policy_pressure_area_count: int
    suggested_correction_count: int
    last_maintenance_cycle: str | None
    latest_dominant_phase: str


class ScopedHit(TypedDict):
    id: str
    content: str
    score: float
    level: str
    strength: float
    tags: list[str]
    source_type: str
    metadata: dict[str, str]


class SnapshotDiff(TypedDict):
    added: list[str]
    removed: list[str]
    modified: list[str]


@final
class Vesk:
    """Unified cognitive memory for AI agents."""
    def __init__(self, path: str, password: str | None = None) -> None: ...
    def __enter__(self) -> Vesk: ...
    def __exit__(self, _exc_type: Any | None = None, _exc_val: Any | None = None, _exc_tb: Any | None = None) -> bool: ...
    def add_research_evidence_finding(self, project_id: str, query: str, result: str, document_id: str, revision_id: str, uri: str, source_bytes: bytes | Sequence[int], byte_start: int, byte_end: int, verification_status: str = "candidate", answer_permission: str = "context_only", page_start: int | None = None, page_end: int | None = None, cell_range: str | None = None) -> EvidenceReceipt: ...
    def add_research_finding(self, project_id: str, query: str, result: str, url: str | None = None) -> None: ...
    def build_context_capsule(self, purpose: str, token_budget: int = 2000, namespace: str | None = None) -> ContextCapsule: ...
    def capture_consequence(self, situation: str, action: str, consequence: str, trust: int = 0, scope: list[str] | None = None, provenance: list[str] | None = None, links: dict[str, str] | None = None, namespace: str | None = None) -> ConsequenceUnitDict: ...
    def clear_embedding_fn(self) -> None:
        """Clear the embedding function."""
        ...
    def close(self) -> None: ...
    def complete_research(self, project_id: str, synthesis: str | None = None) -> str: ...
    def configure_maintenance(self, config: MaintenanceConfig) -> None: ...
    def connect(self, id_a: str, id_b: str, weight: float | None = None, relationship: str | None = None) -> None: ...
    def consequence_verdict(self, situation: str, action: str, namespace: str | None = None) -> ConsequenceVerdict:
        """Scar-protected verdict for a (situation, action) pair.

        Returns a dict: {\"verdict\": \"supports\"|\"refutes\"|\"inconclusive\",
        \"supports\": int, \"refutes\": int, \"inconclusive\": int, \"abstain\": bool}.
        A lived `refutes` always wins over later supporting frequency (the
        gaslight guard); `abstain` is true while nothing has resolved the pair."""
        ...
    def consolidate(self) -> ConsolidationCounts: ...
    def count(self, level: Level | None = None) -> int: ...
    def cross_namespace_digest(self, namespace: str | Sequence[str] | None = None, top_concepts_limit: int | None = None, min_record_count: int | None = None, pairwise_similarity_threshold: float | None = None, include_dimensions: list[str] | None = None, compact_summary: bool | None = None) -> CrossNamespaceDigest: ...
    def decay(self) -> tuple[int, int]: ...
    def decay_by_route_state(self) -> tuple[int, int]:
        """Route-state-stratified decay (demotion, not deletion). Reads each
        record's consequence route-state class instead of its access frequency:
        a refuted scar never field-decays, a never-confirmed candidate decays
        fastest regardless of how often it was accessed, and weak records are
        demoted to cold (trace kept) rather than deleted. Returns (decayed, demoted)."""
        ...
    def delete(self, record_id: str) -> bool: ...
    def deprecate_belief(self, belief_id: str) -> bool: ...
    def deprecate_belief_with_reason(self, belief_id: str, reason: str) -> bool: ...
    def diff(self, label_a: str, label_b: str) -> SnapshotDiff: ...
    def disable_full_cognitive_stack(self) -> None:
        """Disable all four cognitive recall reranking signals (Python binding).

        Resets every phase to Off. Counterpart to `enable_full_cognitive_stack()`."""
        ...
    def enable_full_cognitive_stack(self) -> None:
        """Enable all four cognitive recall reranking signals (Python binding).

        Equivalent to calling `set_belief_rerank_mode(\"limited\")`,
        `set_concept_surface_mode(\"limited\")`, `set_causal_rerank_mode(\"limited\")`,
        and `set_policy_rerank_mode(\"limited\")` in one call."""
        ...
    def end_session(self, session_id: str) -> dict[str, int]: ...
    def explain_consequence_unit(self, record_id: str) -> str | None: ...
    def explain_recall(self, query: str, top_k: int | None = None, min_strength: float | None = None, expand_connections: bool | None = None, namespace: str | Sequence[str] | None = None) -> RecallExplanation: ...
    def explain_record(self, record_id: str) -> ExplanationItem | None: ...
    def explainability_bundle(self, record_id: str) -> ExplainabilityBundle | None: ...
    def export_context(self, query: str, top_k: int | None = None, namespace: str | None = None) -> str: ...
    def export_json(self) -> str: ...
    def feedback(self, record_id: str, useful: bool) -> bool: ...
    def feedback_stats(self, record_id: str) -> tuple[int, int, int] | None: ...
    def flush(self) -> None: ...
    def get(self, record_id: str) -> Record | None: ...
    def get_belief_instability_summary(self) -> BeliefInstabilitySummary: ...
    def get_consequence_unit(self, record_id: str) -> ConsequenceUnitDict | None: ...
    def get_consequence_units(self, query: str | None = None, limit: int | None = None, namespace: str | None = None) -> list[ConsequenceUnitDict]: ...
    def get_contradiction_clusters(self, namespace: str | None = None, limit: int | None = None) -> list[ContradictionCluster]: ...
    def get_contradiction_review_queue(self, namespace: str | None = None, limit: int | None = None) -> list[ContradictionReviewItem]: ...
    def get_correction_log(self) -> list[CorrectionEntry]: ...
    def get_correction_log_for_target(self, target_kind: str, target_id: str) -> list[CorrectionEntry]: ...
    def get_correction_review_queue(self, limit: int | None = None) -> list[CorrectionReviewItem]: ...
    def get_credibility(self, url: str) -> float: ...
    def get_entity_digest(self, entity_id: str) -> EntityDigest | None: ...
    def get_entity_digest_for_record(self, record_id: str) -> EntityDigest | None: ...
    def get_entity_graph_digest(self, entity_id: str, limit: int | None = None) -> EntityGraphDigest | None: ...
    def get_entity_graph_digest_for_record(self, record_id: str, limit: int | None = None) -> EntityGraphDigest | None: ...
    def get_entity_graph_neighbors(self, entity_id: str, top_n: int | None = None, min_weight: float | None = None, relation_type_filter: str | None = None, edge_limit: int | None = None) -> list[EntityGraphDigest]: ...
    def get_entity_relations(self, entity_id: str, limit: int | None = None) -> list[EntityRelationEdge]: ...
    def get_family_graph(self, namespace: str | None = None) -> FamilyGraphSnapshot | None: ...
    def get_family_graph_for_record(self, record_id: str) -> FamilyGraphSnapshot | None: ...
    def get_high_salience_records(self, min_salience: float | None = None, limit: int | None = None) -> list[Record]: ...
    def get_high_volatility_beliefs(self, min_volatility: float | None = None, limit: int | None = None) -> list[Belief]: ...
    def get_latest_reflection_digest(self) -> ReflectionSummary | None: ...
    def get_low_stability_beliefs(self, max_stability: float | None = None, limit: int | None = None) -> list[Belief]: ...
    def get_maintenance_trend_history(self) -> list[MaintenanceTrendSnapshot]: ...
    def get_maintenance_trend_summary(self) -> MaintenanceTrendSummary: ...
    def get_memory_health_digest(self, limit: int | None = None) -> MemoryHealthDigest: ...
    def get_namespace_governance_status(self, namespace: str | Sequence[str] | None = None) -> list[NamespaceGovernanceStatus]: ...
    def get_persistence_manifest(self) -> PersistenceManifest: ...
    def get_person_digest(self, record_id: str) -> PersonDigest | None: ...
    def get_persona(self) -> AgentPersona | None: ...
    def get_policy_lifecycle_summary(self, action_limit: int | None = None, domain_limit: int | None = None) -> PolicyLifecycleSummary: ...
    def get_policy_pressure_report(self, namespace: str | None = None, limit: int | None = None) -> list[PolicyPressureArea]: ...
    def get_project_digest(self, project_id: str) -> ProjectDigest | None: ...
    def get_project_digest_for_record(self, record_id: str) -> ProjectDigest | None: ...
    def get_project_graph(self, project_id: str) -> ProjectGraphSnapshot | None: ...
    def get_project_graph_for_record(self, record_id: str) -> ProjectGraphSnapshot | None: ...
    def get_project_status(self, project_id: str) -> ProjectStatusSnapshot | None: ...
    def get_project_status_for_record(self, record_id: str) -> ProjectStatusSnapshot | None: ...
    def get_project_timeline(self, project_id: str) -> ProjectTimelineSnapshot | None: ...
    def get_project_timeline_for_record(self, record_id: str) -> ProjectTimelineSnapshot | None: ...
    def get_recently_corrected_beliefs(self, limit: int | None = None) -> list[Belief]: ...
    def get_reflection_digest(self, limit: int | None = None) -> ReflectionDigest: ...
    def get_reflection_summaries(self, limit: int | None = None) -> list[ReflectionSummary]: ...
    def get_rejected_policy_hints(self, namespace: str | None = None, limit: int | None = None) -> list[PolicyHint]: ...
    def get_relation_digest(self, record_id: str, limit: int | None = None) -> RelationDigest | None: ...
    def get_relations(self, limit: int | None = None) -> list[RelationEdge]: ...
    def get_relations_for_record(self, record_id: str, limit: int | None = None) -> list[RelationEdge]: ...
    def get_salience_summary(self) -> SalienceSummary: ...
    def get_startup_validation_report(self) -> StartupValidationReport: ...
    def get_structural_relations(self, limit: int | None = None) -> list[StructuralRelation]: ...
    def get_structural_relations_for_record(self, record_id: str, limit: int | None = None) -> list[StructuralRelation]: ...
    def get_suggested_corrections(self, limit: int | None = None) -> list[SuggestedCorrection]: ...
    def get_suggested_corrections_report(self, limit: int | None = None) -> SuggestedCorrectionReport: ...
    def get_suppressed_policy_hints(self, namespace: str | None = None, limit: int | None = None) -> list[PolicyHint]: ...
    def get_surfaced_concepts(self, limit: int | None = None) -> list[SurfacedConcept]: ...
    def get_surfaced_concepts_for_namespace(self, namespace: str, limit: int | None = None) -> list[SurfacedConcept]: ...
    def get_surfaced_policy_hints(self, limit: int | None = None) -> list[SurfacedPolicyHint]: ...
    def get_surfaced_policy_hints_for_namespace(self, namespace: str, limit: int | None = None) -> list[SurfacedPolicyHint]: ...
    def get_taxonomy(self) -> TagTaxonomy: ...
    def get_user_profile(self) -> dict[str, str] | None: ...
    def has_embeddings(self) -> bool:
        """Check if embedding support is active."""
        ...
    def has_synonyms(self) -> bool: ...
    def history(self, record_id: str) -> dict[str, str]:
        """Return access/strength timeline snapshot for a single record."""
        ...
    def import_context(self, fragment_json: str) -> int: ...
    def import_json(self, json_str: str) -> int: ...
    def insights(self, phase: int | None = None) -> list[Insight]:
        """Run all insight detectors (phase 0 + 1 + 2) and return list of dicts."""
        ...
    def invalidate_causal_pattern(self, pattern_id: str) -> bool: ...
    def invalidate_causal_pattern_with_reason(self, pattern_id: str, reason: str) -> bool: ...
    def is_background_running(self) -> bool: ...
    def is_encrypted(self) -> bool: ...
    def is_tool_available(self, tool_name: str) -> bool: ...
    def link_entities(self, source_entity_id: str, target_entity_id: str, relation_type: str, weight: float | None = None) -> EntityRelationEdge: ...
    def link_records(self, source_id: str, target_id: str, relation_type: str, weight: float | None = None) -> RelationEdge: ...
    def list_namespaces(self) -> list[str]: ...
    def list_snapshots(self) -> list[str]: ...
    def load_synonyms(self, path: str) -> int: ...
    def mark_record_salience(self, record_id: str, salience: float, reason: str | None = None) -> Record | None: ...
    def move_record(self, record_id: str, new_namespace: str) -> Record | None: ...
    def namespace_stats(self) -> dict[str, int]: ...
    def policy_hint(self, situation: str, action: str, namespace: str | None = None) -> ConsequencePolicyHintDict:
        """Scar-protected runtime policy hint for a (situation, action) pair.

        Returns a dict: {\"hint\": \"avoid\"|\"prefer\"|\"verify_first\", \"reason\": str,
        \"verdict\": \"supports\"|\"refutes\"|\"inconclusive\", \"supports\": int,
        \"refutes\": int, \"requires_evidence\": bool, \"should_block\": bool,
        \"scar\": bool, \"situation\": str, \"action\": str}. A refuted action yields
        `avoid` + `should_block`; an unverified one yields `verify_first` +
        `requires_evidence`. Deterministic, no LLM."""
        ...
    def process(self, text: str, pin: bool | None = None) -> str: ...
    def promote_record(self, record_id: str) -> Level | None: ...
    def promotion_candidates(self, min_activations: int | None = None, min_strength: float | None = None) -> list[Record]: ...
    def provenance_chain(self, record_id: str) -> ProvenanceChain | None: ...
    def recall(self, query: str, token_budget: int | None = None, min_strength: float | None = None, expand_connections: bool | None = None, session_id: str | None = None, namespace: str | Sequence[str] | None = None) -> str: ...
    def recall_at(self, query: str, timestamp: float, top_k: int | None = None, min_strength: float | None = None, expand_connections: bool | None = None, session_id: str | None = None, namespace: str | Sequence[str] | None = None) -> list[TemporalHit]:
        """Temporal recall: only consider records created at or before `timestamp` (Unix seconds)."""
        ...
    def recall_cognitive(self, query: str | None = None, limit: int | None = None, namespace: str | Sequence[str] | None = None) -> list[Record]: ...
    def recall_core_tier(self, query: str | None = None, limit: int | None = None, namespace: str | Sequence[str] | None = None) -> list[Record]: ...
    def recall_entity_context(self, entity_id: str, query: str, top_k: int | None = None, min_strength: float | None = None, expand_connections: bool | None = None, session_id: str | None = None) -> list[ScopedHit]: ...
    def recall_entity_context_for_record(self, record_id: str, query: str, top_k: int | None = None, min_strength: float | None = None, expand_connections: bool | None = None, session_id: str | None = None) -> list[ScopedHit]: ...
    def recall_entity_graph_context(self, entity_id: str, query: str, top_k: int | None = None, min_strength: float | None = None, expand_connections: bool | None = None, session_id: str | None = None, limit: int | None = None) -> list[ScopedHit]: ...
    def recall_family_context(self, query: str, top_k: int | None = None, min_strength: float | None = None, expand_connections: bool | None = None, session_id: str | None = None, namespace: str | None = None) -> list[ScopedHit]: ...
    def recall_full(self, query: str, top_k: int | None = None, include_failures: bool | None = None, min_strength: float | None = None, expand_connections: bool | None = None, session_id: str | None = None, namespace: str | Sequence[str] | None = None) -> list[FullHit]: ...
    def recall_hit_stats(self) -> RecallHitStats: ...
    def recall_person_context(self, record_id: str, query: str, top_k: int | None = None, min_strength: float | None = None, expand_connections: bool | None = None, session_id: str | None = None) -> list[ScopedHit]: ...
    def recall_project_context(self, project_id: str, query: str, top_k: int | None = None, min_strength: float | None = None, expand_connections: bool | None = None, session_id: str | None = None) -> list[ScopedHit]: ...
    def recall_provenance_ranked(self, query: str, top_k: int | None = None, min_strength: float | None = None, expand_connections: bool | None = None, session_id: str | None = None, namespace: str | Sequence[str] | None = None) -> list[ProvenanceHit]:
        """Recall re-ranked by born-from-collision provenance. Same shape as
        `recall_structured`, plus `base_score` (pre-provenance relevance),
        `effective_score` (after the provenance multiplier), and `provenance`
        (\"lived_consequence\" | \"external_source\" | \"model_generated\"). Results
        are ordered by `effective_score` desc."""
        ...
    def recall_relation_context(self, record_id: str, query: str, top_k: int | None = None, min_strength: float | None = None, expand_connections: bool | None = None, session_id: str | None = None, limit: int | None = None) -> list[ScopedHit]: ...
    def recall_structured(self, query: str, top_k: int | None = None, min_strength: float | None = None, expand_connections: bool | None = None, session_id: str | None = None, namespace: str | Sequence[str] | None = None) -> list[StructuredHit]: ...
    def record_tool_failure(self, tool_name: str) -> None: ...
    def record_tool_success(self, tool_name: str) -> None: ...
    def record_world_fact(self, situation: str, action: str, fact: str, namespace: str | None = None) -> str | None:
        """Close an evidence debt by recording a world fact for a (situation, action).

        This is the Python-reachable end of the executable-judge loop: pass the
        3-state fact (\"supports\" | \"refutes\" | \"inconclusive\") produced by
        `world_fact_from_output` from a real command, and it is captured as a
        scar-protected consequence:
          * \"supports\"     → a confirming consequence (trust +1);
          * \"refutes\"      → a refuting consequence (trust -1) — a lived scar that
            later supporting frequency can never bury (see `consequence_verdict`);
          * \"inconclusive\" → nothing is recorded; the debt stays open.

        Returns the new consequence unit's record id, or None for inconclusive."""
        ...
    def reflect(self) -> ReflectCounts: ...
    def reset_recall_hit_stats(self) -> None: ...
    def retract_causal_pattern(self, pattern_id: str) -> bool: ...
    def retract_causal_pattern_with_reason(self, pattern_id: str, reason: str) -> bool: ...
    def retract_policy_hint(self, hint_id: str) -> bool: ...
    def retract_policy_hint_with_reason(self, hint_id: str, reason: str) -> bool: ...
    def rollback(self, label: str) -> int: ...
    def run_maintenance(self) -> MaintenanceReport: ...
    def search(self, query: str | None = None, level: Level | None = None, tags: list[str] | None = None, limit: int | None = None, content_type: str | None = None, source_type: str | None = None, namespace: Any | None = None, semantic_type: str | None = None) -> list[Record]: ...
    def set_belief_rerank_mode(self, mode: str) -> None:
        """Set belief-aware recall reranking mode (Python binding).
        mode: \"off\" | \"shadow\" | \"limited\""""
        ...
    def set_causal_evidence_mode(self, mode: str) -> None:
        """Set causal evidence gating mode (Python binding).
        mode: \"strict\" | \"temporal_cluster_recovery\" | \"explicit_trusted\"

        \"explicit_trusted\" — recommended when causality is user-declared via
        link_records(). A single explicit link suffices for the repeated-evidence
        gate; the effect-variants gate is bypassed for consistent-polarity outcomes."""
        ...
    def set_causal_rerank_mode(self, mode: str) -> None:
        """Set causal pattern recall reranking mode (Python binding).
        mode: \"off\" | \"limited\""""
        ...
    def set_concept_surface_mode(self, mode: str) -> None:
        """Set concept surface mode (Python binding).
        mode: \"off\" | \"inspect\" | \"limited\""""
        ...
    def set_credibility_override(self, domain: str, score: float) -> None: ...
    def set_embedding_fn(self, func: Any) -> None:
        """Set a Python callable as the embedding function.
        The function receives a string and returns a list of floats.
        When set, embeddings are computed on store and used as a 4th RRF signal.

        Example:
            brain.set_embedding_fn(lambda text: model.encode(text).tolist())"""
        ...
    def set_persona(self, persona: AgentPersona) -> str: ...
    def set_policy_rerank_mode(self, mode: str) -> None:
        """Set policy hint recall reranking mode (Python binding).
        mode: \"off\" | \"limited\""""
        ...
    def set_taxonomy(self, taxonomy: TagTaxonomy) -> None: ...
    def set_trust_config(self, config: TrustConfig) -> None: ...
    def should_abstain_on(self, situation: str, action: str, namespace: str | None = None) -> bool:
        """True when the agent should abstain on this (situation, action) pair —
        no lived consequence has resolved it. Honest \"I haven't verified this\"."""
        ...
    def snapshot(self, label: str) -> str: ...
    def start_background(self, interval_secs: int | None = None) -> None: ...
    def start_research(self, topic: str, depth: str | None = None) -> ResearchPlan: ...
    def stats(self) -> dict[str, int]: ...
    def stop_background(self) -> None: ...
    def store(self, content: str, level: Level | None = None, tags: list[str] | None = None, pin: bool | None = None, content_type: str | None = None, source_type: str | None = None, metadata: dict[str, str] | None = None, deduplicate: bool | None = None, caused_by_id: str | None = None, channel: str | None = None, auto_promote: bool | None = None, namespace: str | None = None, semantic_type: str | None = None) -> str: ...
    def store_audio_transcript(self, transcript: str, source_path: str, level: Level | None = None, tags: list[str] | None = None, namespace: str | None = None) -> str: ...
    def store_embedding(self, record_id: str, embedding: list[float]) -> None:
        """Store an embedding vector for a specific record."""
        ...
    def store_family_person(self, relation_type: str, content: str, metadata: dict[str, str] | None = None, namespace: str | None = None) -> str: ...
    def store_image(self, path: str, description: str, level: Level | None = None, tags: list[str] | None = None, namespace: str | None = None) -> str: ...
    def store_project_note(self, project_id: str, content: str, metadata: dict[str, str] | None = None) -> str: ...
    def store_project_task(self, project_id: str, content: str, due_date: str | None = None, metadata: dict[str, str] | None = None) -> str: ...
    def store_project_todo(self, project_id: str, content: str, metadata: dict[str, str] | None = None) -> str: ...
    def store_user_profile(self, fields: dict[str, str]) -> str: ...
    def supersede(self, old_id: str, new_content: str, level: Level | None = None, tags: list[str] | None = None, namespace: str | None = None) -> str: ...
    def superseded_by(self, record_id: str) -> str | None: ...
    def tier_stats(self) -> dict[str, int]: ...
    def tool_health(self) -> dict[str, str]: ...
    def update(self, record_id: str, content: str | None = None, level: Level | None = None, tags: list[str] | None = None, strength: float | None = None, metadata: dict[str, str] | None = None, source_type: str | None = None) -> Record | None: ...
    def version_chain(self, record_id: str) -> list[Record]: ...


@final
class ConsequencePolarity:
    Supports: ClassVar[ConsequencePolarity]
    Refutes: ClassVar[ConsequencePolarity]
    Inconclusive: ClassVar[ConsequencePolarity]
    def __int__(self) -> int: ...


@final
class ConsequenceUnit:
    @property
    def record_id(self) -> str: ...
    @property
    def situation(self) -> str: ...
    @property
    def action(self) -> str: ...
    @property
    def consequence(self) -> str: ...
    @property
    def trust(self) -> int: ...
    @property
    def scope(self) -> list[str]: ...
    @property
    def provenance(self) -> list[str]: ...
    @property
    def links(self) -> dict[str, str]: ...
    @property
    def namespace(self) -> str: ...
    @property
    def captured_at(self) -> float: ...


@final
class ConsequencePolicyHint:
    """A runtime decision derived from the scar-protected consequence verdict for a
    `(situation, action)` pair. This is the actionable form of a verdict: an
    agent reads `hint` / `should_block` / `requires_evidence` before acting.

    Field names and the `hint` vocabulary (`avoid` / `prefer` / `verify_first`)
    are chosen to match what consuming agents expect, so the SDK can serve a
    `policy_hint` directly instead of every agent re-deriving it from the verdict."""
    @property
    def situation(self) -> str: ...
    @property
    def action(self) -> str: ...
    @property
    def hint(self) -> str:
        """One of: `avoid` | `prefer` | `verify_first`."""
        ...
    @property
    def reason(self) -> str:
        """Human-readable, LLM-free explanation of why this hint was chosen."""
        ...
    @property
    def verdict(self) -> str:
        """`supports` | `refutes` | `inconclusive` — the underlying verdict."""
        ...
    @property
    def supports(self) -> int: ...
    @property
    def refutes(self) -> int: ...
    @property
    def requires_evidence(self) -> bool:
        """True when the action has no lived consequence yet (verify before relying)."""
        ...
    @property
    def should_block(self) -> bool:
        """True when a lived refutation says the agent should NOT take this action."""
        ...
    @property
    def scar(self) -> bool:
        """True when a refutation survived later supporting frequency (gaslight guard
        fired): the world's \"no\" outranks the model's repeated \"yes\"."""
        ...


@final
class Level:
    """Cognitive memory level — determines decay rate and importance."""
    Working: ClassVar[Level]
    Decisions: ClassVar[Level]
    Domain: ClassVar[Level]
    Identity: ClassVar[Level]
    @property
    def decay_rate(self) -> float:
        """Get the decay rate for this level."""
        ...
    @property
    def dna(self) -> str:
        """Get the DNA classification string."""
        ...
    @property
    def tier(self) -> str:
        """Get the memory tier: \"cognitive\" or \"core\"."""
        ...
    @property
    def is_cognitive(self) -> bool:
        """Check if this level is in the cognitive tier."""
        ...
    @property
    def is_core(self) -> bool:
        """Check if this level is in the core tier."""
        ...
    def __int__(self) -> int: ...


@final
class Record:
    """A single cognitive memory record."""
    @property
    def id(self) -> str: ...
    @property
    def content(self) -> str: ...
    @property
    def level(self) -> Level: ...
    @property
    def strength(self) -> float: ...
    @property
    def activation_count(self) -> int: ...
    @property
    def created_at(self) -> float: ...
    @property
    def last_activated(self) -> float: ...
    @property
    def tags(self) -> list[str]: ...
    @property
    def connections(self) -> dict[str, float]: ...
    @property
    def connection_types(self) -> dict[str, str]: ...
    @property
    def content_type(self) -> str: ...
    @property
    def metadata(self) -> dict[str, str]: ...
    @property
    def vesk_id(self) -> str | None: ...
    @property
    def caused_by_id(self) -> str | None: ...
    @property
    def namespace(self) -> str: ...
    @property
    def source_type(self) -> str: ...
    @property
    def semantic_type(self) -> str: ...
    @property
    def activation_velocity(self) -> float: ...
    @property
    def confidence(self) -> float: ...
    @property
    def support_mass(self) -> int: ...
    @property
    def conflict_mass(self) -> int: ...
    @property
    def volatility(self) -> float: ...
    @property
    def epistemic_health(self) -> float: ...
    @property
    def importance(self) -> float: ...


@final
class RouteStateClass:
    """Consequence route-state class of a record, used by route-state-stratified
    decay. Ordered weakest→strongest by how long the memory should be retained;
    `Refuted` is special-cased as an eternal scar (never field-decays) despite
    sitting at the top of the ordinal scale."""
    Candidate: ClassVar[RouteStateClass]
    EvidenceDebt: ClassVar[RouteStateClass]
    Confirmed: ClassVar[RouteStateClass]
    Refuted: ClassVar[RouteStateClass]
    def __int__(self) -> int: ...


@final
class NeighborMassFootprint:
    """A presence footprint over an entity's neighbor mass.

    Each distinct neighbor id lights `NEIGHBOR_MASS_HASHES_PER_NEIGHBOR` bits.
    Role similarity is the normalized Jaccard of two footprints' bits."""


@final
class CausalEdgeKind:
    """The SEMANTIC type of a causal edge, classifying *what kind* of relation a
    pattern represents — not just how strong it is.

    Ported from the Vesk research line's typed causal grammar
    (`CausalArcLabel`). The proven distinction is that a
    relation is only `Causes` when it survives a counterfactual test (removing
    the cause reliably breaks the effect), versus `Precedes` which is mere
    temporal order (correlation). This is exactly the discrimination a frozen
    model does NOT make: it follows co-occurrence, calling correlation cause.

    The classifier reads a `CausalPattern`'s ALREADY-COMPUTED signals
    (counterfactual ratio, transition lift, effect polarity) — no new data, no
    LLM. It is the labeling layer the SDK was missing on top of its quantitative
    causal engine."""
    Precedes: ClassVar[CausalEdgeKind]
    Causes: ClassVar[CausalEdgeKind]
    Enables: ClassVar[CausalEdgeKind]
    Refutes: ClassVar[CausalEdgeKind]
    def __int__(self) -> int: ...


@final
class TagTaxonomy:
    """User-configurable tag classification.

    All maintenance phases reference `taxonomy` instead of hardcoded constants.
    Ships with sensible defaults; user overrides via `brain.set_taxonomy()`."""
    identity_tags: set[str]
    """Tags that mark records as permanent identity (never decayed, never archived)."""
    stable_tags: set[str]
    """Tags that mark records as stable (low volatility, slow decay)."""
    volatile_tags: set[str]
    """Tags that mark records as volatile (high volatility, fast decay)."""
    non_identity_tags: set[str]
    """Tags that should NEVER be at IDENTITY level (transient/system data)."""
    consolidation_skip_tags: set[str]
    """Tags that should NEVER be consolidated (sensitive/unique records)."""
    archive_protected_tags: set[str]
    """Tags that should NEVER be auto-archived (personal data)."""
    sensitive_tags: set[str]
    """Tags that trigger human approval before write (sensitive operations)."""
    def __init__(self) -> None: ...


@final
class TrustConfig:
    """User-configurable trust scoring model."""
    source_trust: dict[str, float]
    """Source → base trust score (0.0-1.0)."""
    source_authority: dict[str, float]
    """Source → authority multiplier for recall ranking."""
    recency_boost_max: float
    """Recency boost max (added to trust for fresh records)."""
    recency_half_life_days: float
    """Recency boost half-life in days."""
    def __init__(self) -> None: ...


@final
class MaintenanceConfig:
    """User-configurable maintenance settings."""
    decay_enabled: bool
    reflect_enabled: bool
    insights_enabled: bool
    consolidation_enabled: bool
    synthesis_enabled: bool
    archival_enabled: bool
    level_fix_interval: int
    """Run level fix every Nth cycle."""
    max_clusters_per_run: int
    """Max clusters per consolidation run."""
    archival_rules: list[ArchivalRule]
    """Configurable archival rules."""
    completed_archival_rules: list[CompletedArchivalRule]
    """Completed-item archival rules."""
    task_tag: str
    """Tag used for scheduled tasks (default: \"scheduled-task\")."""
    def __init__(self) -> None: ...


@final
class MaintenanceReport:
    """Full maintenance cycle report."""
    @property
    def timestamp(self) -> str: ...
    @property
    def decay(self) -> DecayReport: ...
    @property
    def reflect(self) -> ReflectReport: ...
    @property
    def epistemic(self) -> EpistemicPhaseReport: ...
    @property
    def insights_found(self) -> int: ...
    @property
    def belief(self) -> BeliefPhaseReport: ...
    @property
    def concept(self) -> ConceptPhaseReport: ...
    @property
    def causal(self) -> CausalPhaseReport: ...
    @property
    def policy(self) -> PolicyPhaseReport: ...
    @property
    def feedback(self) -> FeedbackAuditReport: ...
    @property
    def consolidation(self) -> ConsolidationReport: ...
    @property
    def cross_connections(self) -> int: ...
    @property
    def task_reminders(self) -> list[str]: ...
    @property
    def records_archived(self) -> int: ...
    @property
    def total_records(self) -> int: ...
    @property
    def experience_injected(self) -> int:
        """Phase 3.6: records injected from the experience queue this cycle."""
        ...
    @property
    def timings(self) -> PhaseTimings:
        """Per-phase timing breakdown."""
        ...
    @property
    def stability(self) -> LayerStability:
        """Cross-cycle identity stability."""
        ...
    @property
    def concept_surface(self) -> ConceptSurfaceTelemetry:
        """Audit/telemetry for the bounded concept inspection surface."""
        ...
    @property
    def reflection(self) -> ReflectionSummary:
        """Bounded maintenance-time synthesis emitted for this cycle."""
        ...
    @property
    def trend_summary(self) -> MaintenanceTrendSummary:
        """Bounded trend summary across recent maintenance cycles."""
        ...
    @property
    def hotspots(self) -> MaintenanceHotspots:
        """Scalability-oriented load and hot-spot accounting."""
        ...


@final
class ArchivalRule:
    """Configurable archival rule for a tag category."""
    tag: str
    """Tag to match."""
    max_age_days: int
    """Maximum age in days before deletion."""
    keep_recent: int
    """Keep at least this many most-recent records."""
    def __init__(self, tag: str, max_age_days: int, keep_recent: int) -> None: ...


@final
class DecayReport:
    """Decay phase report."""
    @property
    def decayed(self) -> int: ...
    @property
    def archived(self) -> int: ...


@final
class ReflectReport:
    """Reflect phase report."""
    @property
    def promoted(self) -> int: ...
    @property
    def archived(self) -> int: ...


@final
class ConsolidationReport:
    """Consolidation phase report."""
    @property
    def native_merged(self) -> int: ...
    @property
    def clusters_found(self) -> int: ...
    @property
    def meta_created(self) -> int: ...


@final
class EpistemicPhaseReport:
    """Epistemic phase report — support/conflict propagation from local graph structure."""
    @property
    def updated_records(self) -> int:
        """Number of records whose epistemic state changed this cycle."""
        ...
    @property
    def total_support_links(self) -> int:
        """Sum of confirming neighbor counts across all live records."""
        ...
    @property
    def total_conflict_links(self) -> int:
        """Sum of conflicting neighbor counts across all live records."""
        ...
    @property
    def volatile_records(self) -> int:
        """Number of records with materially non-zero volatility after the update."""
        ...


@final
class BeliefPhaseReport:
    """Belief phase report — epistemic layer stats from a single maintenance cycle."""
    @property
    def beliefs_created(self) -> int:
        """Number of new beliefs created this cycle."""
        ...
    @property
    def beliefs_pruned(self) -> int:
        """Number of stale beliefs pruned."""
        ...
    @property
    def revisions(self) -> int:
        """Number of belief revisions (winner changed)."""
        ...
    @property
    def resolved(self) -> int:
        """Number of beliefs with a clear winner."""
        ...
    @property
    def unresolved(self) -> int:
        """Number of beliefs with no clear winner."""
        ...
    @property
    def total_beliefs(self) -> int:
        """Total active beliefs after this cycle."""
        ...
    @property
    def total_hypotheses(self) -> int:
        """Total active hypotheses after this cycle."""
        ...
    @property
    def churn_rate(self) -> float:
        """Churn rate = revisions / max(total_beliefs, 1).
        Values > 0.10 on stable data indicate belief layer instability."""
        ...


@final
class ConceptPhaseReport:
    """Concept phase report — concept discovery stats from a single maintenance cycle."""
    @property
    def seeds_found(self) -> int:
        """Number of eligible belief seeds found."""
        ...
    @property
    def candidates_found(self) -> int:
        """Total concept candidates discovered."""
        ...
    @property
    def stable_count(self) -> int:
        """Candidates that reached Stable state."""
        ...
    @property
    def rejected_count(self) -> int:
        """Candidates that were Rejected."""
        ...
    @property
    def avg_abstraction_score(self) -> float:
        """Average abstraction score across all candidates."""
        ...
    @property
    def centroids_built(self) -> int:
        """Non-empty centroids built."""
        ...
    @property
    def partitions_with_multiple_seeds(self) -> int:
        """Partitions with >= 2 seeds."""
        ...
    @property
    def multi_seed_partition_sizes(self) -> list[int]:
        """Sizes of partitions with >= 2 seeds."""
        ...
    @property
    def cluster_sizes(self) -> list[int]:
        """Sizes of clusters emitted by union-find clustering."""
        ...
    @property
    def clusters_with_multiple_beliefs(self) -> int:
        """Number of clusters with >= 2 beliefs."""
        ...
    @property
    def largest_cluster_size(self) -> int:
        """Largest cluster size observed this cycle."""
        ...
    @property
    def pairwise_comparisons(self) -> int:
        """Total pairwise centroid comparisons."""
        ...
    @property
    def pairwise_above_threshold(self) -> int:
        """Pairs above similarity threshold."""
        ...
    @property
    def tanimoto_min(self) -> float:
        """Min pairwise Tanimoto."""
        ...
    @property
    def tanimoto_max(self) -> float:
        """Max pairwise Tanimoto."""
        ...
    @property
    def tanimoto_avg(self) -> float:
        """Avg pairwise Tanimoto."""
        ...
    @property
    def avg_centroid_size(self) -> float:
        """Avg centroid size (bits)."""
        ...
    @property
    def seeds_capped(self) -> int:
        """Seeds dropped due to MAX_PARTITION_SIZE cap."""
        ...


@final
class CausalPhaseReport:
    """Causal phase report — causal pattern discovery stats from a single maintenance cycle."""
    @property
    def skipped(self) -> bool:
        """True if the causal rebuild was skipped (corpus fingerprint unchanged)."""
        ...
    @property
    def edges_found(self) -> int:
        """Number of raw record-level causal edges found."""
        ...
    @property
    def explicit_edges_found(self) -> int:
        """Number of explicit record-level causal edges found."""
        ...
    @property
    def temporal_edges_found(self) -> int:
        """Number of temporal record-level causal edges found."""
        ...
    @property
    def temporal_namespaces_scanned(self) -> int:
        """Namespaces scanned for temporal edge extraction."""
        ...
    @property
    def temporal_pairs_considered(self) -> int:
        """Pairwise temporal checks considered."""
        ...
    @property
    def temporal_pairs_skipped_by_budget(self) -> int:
        """Pairwise temporal checks skipped by the budgeting policy."""
        ...
    @property
    def temporal_edges_capped(self) -> int:
        """Temporal edges skipped due to cap pressure."""
        ...
    @property
    def temporal_namespaces_hit_cap(self) -> int:
        """Namespaces that hit the temporal edge cap."""
        ...
    @property
    def candidates_found(self) -> int:
        """Total causal pattern candidates after aggregation."""
        ...
    @property
    def patterns_meeting_support_gate(self) -> int:
        """Patterns that pass the minimum support gate."""
        ...
    @property
    def patterns_meeting_repeated_window_gate(self) -> int:
        """Patterns that pass the repeated-evidence gate."""
        ...
    @property
    def patterns_meeting_counterfactual_gate(self) -> int:
        """Patterns that pass the counterfactual-ratio gate."""
        ...
    @property
    def patterns_blocked_by_evidence_gates(self) -> int:
        """Patterns blocked by evidence gates before state promotion."""
        ...
    @property
    def patterns_blocked_by_counterfactual_gate(self) -> int:
        """Patterns blocked by counterfactual pressure before state promotion."""
        ...
    @property
    def stable_count(self) -> int:
        """Patterns that reached Stable state."""
        ...
    @property
    def rejected_count(self) -> int:
        """Patterns that were Rejected."""
        ...
    @property
    def avg_causal_strength(self) -> float:
        """Average causal_strength across all candidates."""
        ...


@final
class PolicyPhaseReport:
    """Policy phase report — policy hint discovery stats from a single maintenance cycle."""
    @property
    def seeds_found(self) -> int:
        """Number of causal seeds considered."""
        ...
    @property
    def hints_found(self) -> int:
        """Total policy hints after generation."""
        ...
    @property
    def stable_hints(self) -> int:
        """Hints that reached Stable state."""
        ...
    @property
    def suppressed_hints(self) -> int:
        """Hints suppressed by conflict."""
        ...
    @property
    def rejected_hints(self) -> int:
        """Hints that were Rejected."""
        ...
    @property
    def avg_policy_strength(self) -> float:
        """Average policy_strength across all hints."""
        ...


@final
class MaintenanceTrendSnapshot:
    """Persisted bounded maintenance trend snapshot for one cycle."""
    @property
    def timestamp(self) -> str: ...
    @property
    def total_records(self) -> int: ...
    @property
    def records_archived(self) -> int: ...
    @property
    def insights_found(self) -> int: ...
    @property
    def volatile_records(self) -> int: ...
    @property
    def belief_churn(self) -> float: ...
    @property
    def causal_rejection_rate(self) -> float: ...
    @property
    def policy_suppression_rate(self) -> float: ...
    @property
    def feedback_beliefs_touched(self) -> int: ...
    @property
    def feedback_net_confidence_delta(self) -> float: ...
    @property
    def feedback_net_volatility_delta(self) -> float: ...
    @property
    def correction_events(self) -> int: ...
    @property
    def cumulative_corrections(self) -> int: ...
    @property
    def cycle_time_ms(self) -> float: ...
    @property
    def dominant_phase(self) -> str: ...


@final
class MaintenanceTrendSummary:
    """Bounded trend summary across recent maintenance cycles."""
    @property
    def snapshot_count(self) -> int: ...
    @property
    def recent(self) -> list[MaintenanceTrendSnapshot]: ...
    @property
    def avg_belief_churn(self) -> float: ...
    @property
    def avg_causal_rejection_rate(self) -> float: ...
    @property
    def avg_policy_suppression_rate(self) -> float: ...
    @property
    def avg_cycle_time_ms(self) -> float: ...
    @property
    def avg_correction_events(self) -> float: ...
    @property
    def total_corrections_in_window(self) -> int: ...
    @property
    def latest_dominant_phase(self) -> str: ...


@final
class ReflectionFinding:
    """Single bounded reflection finding emitted during maintenance."""
    @property
    def kind(self) -> str: ...
    @property
    def namespace(self) -> str: ...
    @property
    def title(self) -> str: ...
    @property
    def detail(self) -> str: ...
    @property
    def related_ids(self) -> list[str]: ...
    @property
    def score(self) -> float: ...
    @property
    def severity(self) -> str: ...


@final
class ReflectionJobReport:
    """Compact report about reflection jobs executed in one cycle."""
    @property
    def jobs_run(self) -> int: ...
    @property
    def blocker_findings(self) -> int: ...
    @property
    def contradiction_findings(self) -> int: ...
    @property
    def trend_findings(self) -> int: ...
    @property
    def total_findings(self) -> int: ...
    @property
    def capped(self) -> bool: ...


@final
class ReflectionKindSummary:
    """Aggregated rollup for one reflection finding kind across recent summaries."""
    @property
    def kind(self) -> str: ...
    @property
    def count(self) -> int: ...
    @property
    def high_severity_count(self) -> int: ...
    @property
    def avg_score(self) -> float: ...


@final
class ReflectionDigest:
    """Aggregated digest across recent reflection summaries."""
    @property
    def summary_count(self) -> int: ...
    @property
    def total_findings(self) -> int: ...
    @property
    def high_severity_findings(self) -> int: ...
    @property
    def latest_timestamp(self) -> str: ...
    @property
    def latest_dominant_phase(self) -> str: ...
    @property
    def kinds(self) -> list[ReflectionKindSummary]: ...
    @property
    def namespaces(self) -> list[str]: ...
    @property
    def top_findings(self) -> list[ReflectionFinding]: ...


@final
class ReflectionSummary:
    """Bounded maintenance-time synthesis summary over one cycle."""
    @property
    def timestamp(self) -> str: ...
    @property
    def digest(self) -> str: ...
    @property
    def dominant_phase(self) -> str: ...
    @property
    def report(self) -> ReflectionJobReport: ...
    @property
    def findings(self) -> list[ReflectionFinding]: ...


@final
class PhaseTimings:
    """Per-phase timing in milliseconds."""
    @property
    def level_fix_ms(self) -> float:
        """Phase 0: Level fix (ms)."""
        ...
    @property
    def decay_ms(self) -> float:
        """Phase 1: Decay (ms)."""
        ...
    @property
    def reflect_ms(self) -> float:
        """Phase 2: Reflect (ms)."""
        ...
    @property
    def epistemic_ms(self) -> float:
        """Phase 2.5: Epistemic update (ms)."""
        ...
    @property
    def insights_ms(self) -> float:
        """Phase 3: Insights (ms)."""
        ...
    @property
    def sdr_build_ms(self) -> float:
        """SDR lookup build (ms) — shared by belief/concept/causal."""
        ...
    @property
    def belief_ms(self) -> float:
        """Phase 3.5: Belief update (ms)."""
        ...
    @property
    def concept_ms(self) -> float:
        """Phase 3.7: Concept discovery (ms)."""
        ...
    @property
    def causal_ms(self) -> float:
        """Phase 3.8: Causal discovery (ms)."""
        ...
    @property
    def policy_ms(self) -> float:
        """Phase 3.9: Policy discovery (ms)."""
        ...
    @property
    def consolidation_ms(self) -> float:
        """Phase 4: Consolidation (ms)."""
        ...
    @property
    def cross_connections_ms(self) -> float:
        """Phase 5: Cross-connections (ms)."""
        ...
    @property
    def tasks_archival_ms(self) -> float:
        """Phase 6+7: Tasks + archival (ms)."""
        ...
    @property
    def total_ms(self) -> float:
        """Total cycle time (ms)."""
        ...


@final
class LayerStability:
    """Per-layer identity stability counters.
    Tracks how many entities survived, appeared, or disappeared between cycles."""
    @property
    def belief_retained(self) -> int:
        """Belief IDs retained from previous cycle."""
        ...
    @property
    def belief_new(self) -> int:
        """New belief IDs this cycle."""
        ...
    @property
    def belief_dropped(self) -> int:
        """Belief IDs dropped since previous cycle."""
        ...
    @property
    def belief_churn(self) -> float:
        """Belief identity churn rate = (new + dropped) / max(total, 1)."""
        ...
    @property
    def concept_retained(self) -> int: ...
    @property
    def concept_new(self) -> int: ...
    @property
    def concept_dropped(self) -> int: ...
    @property
    def concept_churn(self) -> float: ...
    @property
    def causal_retained(self) -> int: ...
    @property
    def causal_new(self) -> int: ...
    @property
    def causal_dropped(self) -> int: ...
    @property
    def causal_churn(self) -> float: ...
    @property
    def policy_retained(self) -> int: ...
    @property
    def policy_new(self) -> int: ...
    @property
    def policy_dropped(self) -> int: ...
    @property
    def policy_churn(self) -> float: ...


@final
class PersistenceManifest:
    @property
    def schema_version(self) -> int: ...
    @property
    def surfaces(self) -> dict[str, int]: ...


@final
class StartupValidationEvent:
    @property
    def surface(self) -> str: ...
    @property
    def path(self) -> str: ...
    @property
    def status(self) -> str: ...
    @property
    def detail(self) -> str: ...
    @property
    def recovered(self) -> bool: ...


@final
class StartupValidationReport:
    @property
    def loaded_surfaces(self) -> int: ...
    @property
    def missing_fallbacks(self) -> int: ...
    @property
    def recovered_fallbacks(self) -> int: ...
    @property
    def derived_skips(self) -> int: ...
    @property
    def has_recovery_warnings(self) -> bool: ...
    @property
    def events(self) -> list[StartupValidationEvent]: ...


@final
class OperatorReviewIssue:
    @property
    def kind(self) -> str: ...
    @property
    def target_id(self) -> str: ...
    @property
    def namespace(self) -> str: ...
    @property
    def title(self) -> str: ...
    @property
    def score(self) -> float: ...
    @property
    def severity(self) -> str: ...


@final
class MemoryHealthDigest:
    @property
    def total_records(self) -> int: ...
    @property
    def startup_has_recovery_warnings(self) -> bool: ...
    @property
    def high_salience_record_count(self) -> int: ...
    @property
    def avg_salience(self) -> float: ...
    @property
    def max_salience(self) -> float: ...
    @property
    def reflection_summary_count(self) -> int: ...
    @property
    def reflection_high_severity_findings(self) -> int: ...
    @property
    def contradiction_cluster_count(self) -> int: ...
    @property
    def high_volatility_belief_count(self) -> int: ...
    @property
    def low_stability_belief_count(self) -> int: ...
    @property
    def recent_correction_count(self) -> int: ...
    @property
    def suppressed_policy_hint_count(self) -> int: ...
    @property
    def rejected_policy_hint_count(self) -> int: ...
    @property
    def policy_pressure_area_count(self) -> int: ...
    @property
    def maintenance_trend_direction(self) -> str: ...
    @property
    def latest_dominant_phase(self) -> str: ...
    @property
    def top_issues(self) -> list[OperatorReviewIssue]: ...


@final
class SalienceBands:
    @property
    def low(self) -> int: ...
    @property
    def medium(self) -> int: ...
    @property
    def high(self) -> int: ...


@final
class SalienceSummary:
    @property
    def total_records(self) -> int: ...
    @property
    def high_salience_count(self) -> int: ...
    @property
    def avg_salience(self) -> float: ...
    @property
    def max_salience(self) -> float: ...
    @property
    def bands(self) -> SalienceBands: ...


@final
class BeliefVolatilityBands:
    @property
    def low(self) -> int: ...
    @property
    def medium(self) -> int: ...
    @property
    def high(self) -> int: ...


@final
class BeliefInstabilitySummary:
    @property
    def total_beliefs(self) -> int: ...
    @property
    def resolved(self) -> int: ...
    @property
    def unresolved(self) -> int: ...
    @property
    def singleton(self) -> int: ...
    @property
    def empty(self) -> int: ...
    @property
    def contradiction_cluster_count(self) -> int: ...
    @property
    def high_volatility_count(self) -> int: ...
    @property
    def low_stability_count(self) -> int: ...
    @property
    def avg_volatility(self) -> float: ...
    @property
    def avg_stability(self) -> float: ...
    @property
    def volatility_bands(self) -> BeliefVolatilityBands: ...


@final
class ContradictionCluster:
    @property
    def id(self) -> str: ...
    @property
    def namespace(self) -> str: ...
    @property
    def belief_ids(self) -> list[str]: ...
    @property
    def belief_keys(self) -> list[str]: ...
    @property
    def record_ids(self) -> list[str]: ...
    @property
    def shared_tags(self) -> list[str]: ...
    @property
    def unresolved_belief_count(self) -> int: ...
    @property
    def high_volatility_belief_count(self) -> int: ...
    @property
    def avg_volatility(self) -> float: ...
    @property
    def avg_stability(self) -> float: ...
    @property
    def total_conflict_mass(self) -> float: ...
    @property
    def max_conflict_mass(self) -> float: ...


@final
class PolicyActionSummary:
    @property
    def action_kind(self) -> str: ...
    @property
    def total_hints(self) -> int: ...
    @property
    def stable_hints(self) -> int: ...
    @property
    def candidate_hints(self) -> int: ...
    @property
    def suppressed_hints(self) -> int: ...
    @property
    def rejected_hints(self) -> int: ...
    @property
    def avg_policy_strength(self) -> float: ...
    @property
    def avg_risk_score(self) -> float: ...


@final
class PolicyDomainSummary:
    @property
    def namespace(self) -> str: ...
    @property
    def domain(self) -> str: ...
    @property
    def total_hints(self) -> int: ...
    @property
    def active_hints(self) -> int: ...
    @property
    def stable_hints(self) -> int: ...
    @property
    def candidate_hints(self) -> int: ...
    @property
    def suppressed_hints(self) -> int: ...
    @property
    def rejected_hints(self) -> int: ...
    @property
    def avg_policy_strength(self) -> float: ...
    @property
    def avg_risk_score(self) -> float: ...
    @property
    def advisory_pressure(self) -> float: ...


@final
class PolicyPressureArea:
    @property
    def namespace(self) -> str: ...
    @property
    def domain(self) -> str: ...
    @property
    def advisory_pressure(self) -> float: ...
    @property
    def active_hints(self) -> int: ...
    @property
    def suppressed_hints(self) -> int: ...
    @property
    def rejected_hints(self) -> int: ...
    @property
    def strongest_hint_id(self) -> str: ...
    @property
    def strongest_action_kind(self) -> str: ...
    @property
    def strongest_policy_strength(self) -> float: ...


@final
class PolicyLifecycleSummary:
    @property
    def total_hints(self) -> int: ...
    @property
    def active_hints(self) -> int: ...
    @property
    def stable_hints(self) -> int: ...
    @property
    def candidate_hints(self) -> int: ...
    @property
    def suppressed_hints(self) -> int: ...
    @property
    def rejected_hints(self) -> int: ...
    @property
    def avg_policy_strength(self) -> float: ...
    @property
    def avg_risk_score(self) -> float: ...
    @property
    def action_summaries(self) -> list[PolicyActionSummary]: ...
    @property
    def domain_summaries(self) -> list[PolicyDomainSummary]: ...


@final
class SurfacedConcept:
    """Stable external contract for inspection-only concept output.
    Decoupled from internal ConceptCandidate — safe to expose publicly."""
    @property
    def id(self) -> str:
        """Unique concept identifier."""
        ...
    @property
    def key(self) -> str:
        """Canonical concept key."""
        ...
    @property
    def state(self) -> str:
        """Lifecycle state (\"stable\" or \"candidate\")."""
        ...
    @property
    def namespace(self) -> str:
        """Namespace this concept belongs to."""
        ...
    @property
    def semantic_type(self) -> str:
        """Semantic type of grouped beliefs."""
        ...
    @property
    def core_terms(self) -> list[str]:
        """High-frequency terms shared across beliefs (the \"essence\")."""
        ...
    @property
    def shell_terms(self) -> list[str]:
        """Variable terms that appear in some but not all beliefs."""
        ...
    @property
    def tags(self) -> list[str]:
        """Stable tags across beliefs."""
        ...
    @property
    def abstraction_score(self) -> float:
        """Composite abstraction quality score."""
        ...
    @property
    def confidence(self) -> float:
        """Average confidence of source beliefs."""
        ...
    @property
    def cluster_size(self) -> int:
        """Number of beliefs in this concept cluster."""
        ...
    @property
    def support_mass(self) -> float:
        """Aggregated support mass."""
        ...
    @property
    def belief_ids(self) -> list[str]:
        """Source belief IDs."""
        ...
    @property
    def record_ids(self) -> list[str]:
        """Transitive source record IDs."""
        ...


@final
class SurfacedPolicyHint:
    """A filtered, stable, user-facing advisory hint.
    This is the external contract — decoupled from internal PolicyHint."""
    @property
    def id(self) -> str:
        """Hint identifier."""
        ...
    @property
    def state(self) -> str:
        """Lifecycle state (\"stable\" or \"candidate\")."""
        ...
    @property
    def action_kind(self) -> str:
        """Advisory action kind (\"prefer\", \"recommend\", \"verify_first\", \"avoid\", \"warn\")."""
        ...
    @property
    def namespace(self) -> str:
        """Namespace this hint belongs to."""
        ...
    @property
    def domain(self) -> str:
        """Domain/topic of the hint."""
        ...
    @property
    def recommendation(self) -> str:
        """Human-readable recommendation text."""
        ...
    @property
    def policy_strength(self) -> float:
        """Composite policy strength score."""
        ...
    @property
    def confidence(self) -> float:
        """Aggregated confidence from beliefs."""
        ...
    @property
    def risk_score(self) -> float:
        """Risk signal (higher = more negative outcome weight)."""
        ...
    @property
    def trigger_causal_ids(self) -> list[str]:
        """Causal pattern IDs that triggered this hint."""
        ...
    @property
    def trigger_concept_ids(self) -> list[str]:
        """Concept IDs that support this hint."""
        ...
    @property
    def trigger_belief_ids(self) -> list[str]:
        """Belief IDs that support this hint."""
        ...
    @property
    def supporting_record_ids(self) -> list[str]:
        """Record IDs (transitive provenance)."""
        ...


@final
class StructuralRelation:
    """Public inspect shape for deterministic structural relations."""
    @property
    def source_record_id(self) -> str: ...
    @property
    def target_record_id(self) -> str: ...
    @property
    def relation_type(self) -> str: ...
    @property
    def weight(self) -> float: ...
    @property
    def namespace(self) -> str: ...
    @property
    def evidence_record_ids(self) -> list[str]: ...


@final
class RelationEdge:
    """Public inspect shape for any explicit typed relation edge."""
    @property
    def source_record_id(self) -> str: ...
    @property
    def target_record_id(self) -> str: ...
    @property
    def relation_type(self) -> str: ...
    @property
    def weight(self) -> float: ...
    @property
    def namespace(self) -> str: ...
    @property
    def structural(self) -> bool: ...


@final
class RelationDigest:
    """Combined inspect object for one record and its direct typed-relation corridor."""
    @property
    def anchor_record_id(self) -> str: ...
    @property
    def namespace(self) -> str: ...
    @property
    def anchor_tags(self) -> list[str]: ...
    @property
    def anchor_content(self) -> str: ...
    @property
    def relation_count(self) -> int: ...
    @property
    def structural_relations(self) -> int: ...
    @property
    def non_structural_relations(self) -> int: ...
    @property
    def relation_types(self) -> dict[str, int]: ...
    @property
    def linked_record_ids(self) -> list[str]: ...
    @property
    def edges(self) -> list[RelationEdge]: ...


@final
class EntityDigest:
    """Deterministic aggregate for all records carrying the same local entity id."""
    @property
    def entity_id(self) -> str: ...
    @property
    def namespace(self) -> str: ...
    @property
    def record_ids(self) -> list[str]: ...
    @property
    def relation_count(self) -> int: ...
    @property
    def tags(self) -> dict[str, int]: ...
    @property
    def levels(self) -> dict[str, int]: ...


@final
class EntityRelationEdge:
    """Deterministic typed edge between two local entities."""
    @property
    def source_entity_id(self) -> str: ...
    @property
    def target_entity_id(self) -> str: ...
    @property
    def relation_type(self) -> str: ...
    @property
    def weight(self) -> float: ...
    @property
    def namespace(self) -> str: ...
    @property
    def source_record_id(self) -> str: ...
    @property
    def target_record_id(self) -> str: ...


@final
class EntityGraphNeighbor:
    """One neighbor row in a deterministic entity graph snapshot."""
    @property
    def entity_id(self) -> str: ...
    @property
    def anchor_record_id(self) -> str: ...
    @property
    def record_count(self) -> int: ...
    @property
    def relation_count(self) -> int: ...
    @property
    def relation_types(self) -> dict[str, int]: ...
    @property
    def strongest_weight(self) -> float: ...


@final
class EntityGraphDigest:
    """Combined inspect object for one entity and its direct entity neighbors."""
    @property
    def entity(self) -> EntityDigest: ...
    @property
    def anchor_record_id(self) -> str: ...
    @property
    def neighbor_count(self) -> int: ...
    @property
    def relation_types(self) -> dict[str, int]: ...
    @property
    def neighbors(self) -> list[EntityGraphNeighbor]: ...
    @property
    def edges(self) -> list[EntityRelationEdge]: ...


@final
class FamilyRelationMember:
    """One inspect row in a deterministic self/family graph."""
    @property
    def record_id(self) -> str: ...
    @property
    def relation_type(self) -> str: ...
    @property
    def weight(self) -> float: ...
    @property
    def tags(self) -> list[str]: ...
    @property
    def content(self) -> str: ...


@final
class FamilyGraphSnapshot:
    """Inspect-friendly snapshot of deterministic self/family relations."""
    @property
    def namespace(self) -> str: ...
    @property
    def profile_record_id(self) -> str: ...
    @property
    def relation_count(self) -> int: ...
    @property
    def relation_types(self) -> dict[str, int]: ...
    @property
    def members(self) -> list[FamilyRelationMember]: ...


@final
class PersonDigest:
    """Deterministic inspect object for one linked person inside the family graph."""
    @property
    def namespace(self) -> str: ...
    @property
    def profile_record_id(self) -> str: ...
    @property
    def person_record_id(self) -> str: ...
    @property
    def relation_type(self) -> str: ...
    @property
    def weight(self) -> float: ...
    @property
    def person_tags(self) -> list[str]: ...
    @property
    def person_content(self) -> str: ...


@final
class ProjectGraphSnapshot:
    """Inspect-friendly snapshot of a project-scoped structural graph."""
    @property
    def project_id(self) -> str: ...
    @property
    def project_record_id(self) -> str: ...
    @property
    def project_topic(self) -> str: ...
    @property
    def namespace(self) -> str: ...
    @property
    def member_record_ids(self) -> list[str]: ...
    @property
    def member_tags(self) -> dict[str, int]: ...
    @property
    def relation_count(self) -> int: ...


@final
class ProjectStatusSnapshot:
    """Deterministic project status counters derived from project-scoped records."""
    @property
    def project_id(self) -> str: ...
    @property
    def project_record_id(self) -> str: ...
    @property
    def project_topic(self) -> str: ...
    @property
    def namespace(self) -> str: ...
    @property
    def project_status(self) -> str: ...
    @property
    def total_members(self) -> int: ...
    @property
    def reports(self) -> int: ...
    @property
    def scheduled_tasks(self) -> int: ...
    @property
    def open_tasks(self) -> int: ...
    @property
    def completed_tasks(self) -> int: ...
    @property
    def todos(self) -> int: ...
    @property
    def open_todos(self) -> int: ...
    @property
    def completed_todos(self) -> int: ...
    @property
    def notes(self) -> int: ...
    @property
    def due_tasks(self) -> int: ...
    @property
    def high_priority_todos(self) -> int: ...


@final
class ProjectTimelineEntry:
    """One deterministic timeline row for a project-scoped record."""
    @property
    def record_id(self) -> str: ...
    @property
    def content(self) -> str: ...
    @property
    def kind(self) -> str: ...
    @property
    def status(self) -> str: ...
    @property
    def created_at(self) -> float: ...
    @property
    def due_date(self) -> str | None: ...
    @property
    def overdue(self) -> bool: ...
    @property
    def tags(self) -> list[str]: ...


@final
class ProjectTimelineSnapshot:
    """Deterministic project timeline snapshot."""
    @property
    def project_id(self) -> str: ...
    @property
    def project_record_id(self) -> str: ...
    @property
    def project_topic(self) -> str: ...
    @property
    def namespace(self) -> str: ...
    @property
    def total_entries(self) -> int: ...
    @property
    def overdue_entries(self) -> int: ...
    @property
    def upcoming_entries(self) -> int: ...
    @property
    def open_entries(self) -> int: ...
    @property
    def entries(self) -> list[ProjectTimelineEntry]: ...


@final
class ProjectDigest:
    """Combined deterministic project digest for runtime/UI inspection."""
    @property
    def graph(self) -> ProjectGraphSnapshot: ...
    @property
    def status(self) -> ProjectStatusSnapshot: ...
    @property
    def timeline(self) -> ProjectTimelineSnapshot: ...


@final
class AgentPersona:
    """Agent persona configuration."""
    name: str
    role: str
    scope: str
    tone: str
    motivations: str
    languages: list[str]
    catchphrases: list[str]
    avoid: list[str]
    traits: PersonaTraits
    def __init__(self) -> None: ...


@final
class PersonaTraits:
    """Agent persona trait values (0.0-1.0)."""
    warmth: float
    curiosity: float
    conciseness: float
    humor: float
    formality: float
    def __init__(self) -> None: ...


@final
class CircuitBreakerConfig:
    """Per-tool circuit breaker configuration."""
    failure_threshold: int
    """Number of failures before circuit opens."""
    failure_window_secs: int
    """Window in seconds for counting failures."""
    recovery_secs: int
    """Cooldown in seconds after circuit opens."""
    def __init__(self) -> None: ...


@final
class CompletedArchivalRule:
    """Completed archival rule — only deletes completed/done items."""
    tag: str
    max_age_days: int
    def __init__(self, tag: str, max_age_days: int) -> None: ...


@final
class FeedbackAuditReport:
    """Feedback audit summary for a maintenance cycle."""
    @property
    def beliefs_touched(self) -> int: ...
    @property
    def beliefs_boosted(self) -> int: ...
    @property
    def beliefs_dampened(self) -> int: ...
    @property
    def net_confidence_delta(self) -> float: ...
    @property
    def net_volatility_delta(self) -> float: ...
    @property
    def entries(self) -> list[FeedbackAuditEntry]: ...


@final
class ConceptSurfaceTelemetry:
    """Runtime telemetry for the bounded concept inspection surface."""
    @property
    def mode(self) -> str:
        """Current runtime surface mode: Off, Inspect, or Limited."""
        ...
    @property
    def surfaced_concepts_available(self) -> int:
        """Number of surfaced concepts currently eligible for inspection."""
        ...
    @property
    def surfaced_namespaces(self) -> int:
        """Number of namespaces represented in the current surfaced concept set."""
        ...
    @property
    def global_calls_since_last_cycle(self) -> int:
        """Global surfaced-concept API calls observed since the previous maintenance cycle."""
        ...
    @property
    def namespace_calls_since_last_cycle(self) -> int:
        """Namespace-scoped surfaced-concept API calls observed since the previous maintenance cycle."""
        ...
    @property
    def record_calls_since_last_cycle(self) -> int:
        """Per-record annotation API calls observed since the previous maintenance cycle."""
        ...
    @property
    def concepts_returned_since_last_cycle(self) -> int:
        """Total surfaced concepts returned across all surface APIs since the previous maintenance cycle."""
        ...
    @property
    def record_annotations_returned_since_last_cycle(self) -> int:
        """Total per-record concept annotations returned since the previous maintenance cycle."""
        ...


@final
class MaintenanceHotspots:
    """Maintenance hot-spot accounting for scalability visibility."""
    @property
    def records_before_cycle(self) -> int:
        """Records present at cycle start."""
        ...
    @property
    def records_after_cycle(self) -> int:
        """Records present after archival/consolidation finishes."""
        ...
    @property
    def belief_snapshot_records(self) -> int:
        """Number of records cloned into the belief/concept/causal snapshot."""
        ...
    @property
    def sdr_source_bytes(self) -> int:
        """Total source text bytes processed during SDR rebuild."""
        ...
    @property
    def sdr_vectors_built(self) -> int:
        """Number of SDR vectors built this cycle."""
        ...
    @property
    def sdr_vectors_computed(self) -> int:
        """Number of SDR vectors computed from scratch this cycle."""
        ...
    @property
    def sdr_vectors_reused(self) -> int:
        """Number of SDR vectors reused from cache this cycle."""
        ...
    @property
    def belief_total_beliefs(self) -> int:
        """Active beliefs after the belief phase."""
        ...
    @property
    def belief_total_hypotheses(self) -> int:
        """Active hypotheses after the belief phase."""
        ...
    @property
    def concept_pairwise_comparisons(self) -> int:
        """Concept pairwise centroid comparisons this cycle."""
        ...
    @property
    def concept_partitions_with_multiple_seeds(self) -> int:
        """Concept partitions with multiple seeds."""
        ...
    @property
    def causal_edges_found(self) -> int:
        """Causal record-level edges evaluated this cycle."""
        ...
    @property
    def causal_explicit_edges_found(self) -> int:
        """Explicit causal edges found this cycle."""
        ...
    @property
    def causal_temporal_edges_found(self) -> int:
        """Temporal causal edges found this cycle."""
        ...
    @property
    def causal_temporal_namespaces_scanned(self) -> int:
        """Namespaces scanned for temporal causal extraction."""
        ...
    @property
    def causal_temporal_pairs_considered(self) -> int:
        """Pairwise temporal causal checks considered."""
        ...
    @property
    def causal_temporal_pairs_skipped_by_budget(self) -> int:
        """Pairwise temporal causal checks skipped by budget."""
        ...
    @property
    def causal_temporal_edges_capped(self) -> int:
        """Temporal causal edges suppressed by per-namespace cap."""
        ...
    @property
    def causal_temporal_namespaces_hit_cap(self) -> int:
        """Namespaces that hit the temporal causal cap."""
        ...
    @property
    def policy_seeds_found(self) -> int:
        """Policy seeds considered this cycle."""
        ...
    @property
    def cross_connections_found(self) -> int:
        """Cross-connections discovered this cycle."""
        ...
    @property
    def task_reminders_found(self) -> int:
        """Scheduled task reminders emitted this cycle."""
        ...
    @property
    def dominant_phase(self) -> str:
        """Name of the dominant timing phase in this cycle."""
        ...
    @property
    def dominant_phase_ms(self) -> float:
        """Time spent in the dominant phase."""
        ...
    @property
    def dominant_phase_share(self) -> float:
        """Share of total cycle time spent in the dominant phase."""
        ...


@final
class FeedbackAuditEntry:
    """Single feedback audit event emitted by the belief feedback pass."""
    @property
    def belief_id(self) -> str: ...
    @property
    def source_kind(self) -> str: ...
    @property
    def source_id(self) -> str: ...
    @property
    def reason(self) -> str: ...
    @property
    def delta_requested(self) -> float: ...
    @property
    def delta_applied(self) -> float: ...
    @property
    def confidence_before(self) -> float: ...
    @property
    def confidence_after(self) -> float: ...
    @property
    def volatility_before(self) -> float: ...
    @property
    def volatility_after(self) -> float: ...
    @property
    def volatility_delta_applied(self) -> float: ...
    @property
    def stability_before(self) -> float: ...
    @property
    def stability_after(self) -> float: ...
    @property
    def stability_delta_applied(self) -> float: ...


def neighbor_mass_role_similarity(neighbors_a: list[int], neighbors_b: list[int]) -> float:
    """Python: role similarity (normalized neighbor-mass Jaccard overlap, 0..1) of
    two entities given their neighbor-id lists. Deterministic, no LLM."""
    ...


def classify_causal_edge(support_count: int, counterevidence: int, transition_lift: float, positive_effect_signals: int = 0, negative_effect_signals: int = 0) -> str:
    """Python: classify a typed causal-edge kind from raw signals.
    Returns \"precedes\", \"causes\", \"enables\" or \"refutes\". Deterministic, no LLM."""
    ...


def world_fact_from_output(exit_code: int, stdout: str, stderr: str, success_markers: list[str], failure_markers: list[str]) -> str:
    """Python: derive a 3-state world fact (\"supports\" | \"refutes\" | \"inconclusive\")
    from a real command's captured output. The agent runs the command itself and
    passes the result here. A failure marker (or a dirty exit with no success
    marker) ⇒ refutes; a success marker ⇒ supports; otherwise inconclusive (the
    evidence debt stays open). Deterministic, no LLM, no execution here."""
    ...
