"""Watch stored records grow into beliefs, a concept, a causal pattern and a policy hint over a few cycles."""

import tempfile

from vesk import MaintenanceConfig, Vesk

CAUSES = [f"the build cache is cold after the {when} reboot" for when in ("nightly", "weekly", "kernel", "power")]
EFFECTS = [f"warming the build cache made the {what} a success" for what in ("deploy", "release", "rollout", "upgrade")]


def show_layers(memory):
    for belief in memory.get_low_stability_beliefs(1000.0, 10):
        print(f"  belief   {belief['key']} ({belief['state']})")
    for concept in memory.get_surfaced_concepts(10):
        print(f"  concept  {concept.id} over {len(concept.record_ids)} records ({concept.state})")
    for hint in memory.get_surfaced_policy_hints(10):
        print(f"  hint     {hint.action_kind}: {hint.recommendation}")


with tempfile.TemporaryDirectory() as directory:
    with Vesk(directory) as memory:
        for cause, effect in zip(CAUSES, EFFECTS):
            cold = memory.store(cause, tags=["cache-cold", "build-cache"])
            memory.store(effect, tags=["cache-warm", "build-cache"], caused_by_id=cold)
        # Let every layer rerank recall, and trust the causes that the records declare.
        memory.enable_full_cognitive_stack()
        # Keep the records at full strength, so that only the layers grow from cycle to cycle.
        config = MaintenanceConfig()
        config.decay_enabled = False
        memory.configure_maintenance(config)

        for cycle in range(1, 10):
            report = memory.run_maintenance()
            print(
                f"cycle {cycle}: {report.belief.total_beliefs} beliefs, {report.concept.stable_count} stable concepts,"
                f" {report.causal.stable_count} stable patterns, {report.policy.stable_hints} stable hints"
            )
        show_layers(memory)

    with Vesk(directory) as memory:
        print("after a reopen:")
        show_layers(memory)
        memory.enable_full_cognitive_stack()
        best = memory.recall_structured("build cache", top_k=3)
        print("recall, reranked by the layers:")
        for hit in best:
            print(f"  {hit['score']:.4f} {hit['content']}")
