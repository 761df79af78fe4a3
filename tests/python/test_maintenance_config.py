"""What the maintenance settings switch on and off."""

from support import exported, plant, record

from vesk import Level, MaintenanceConfig

OPTIONAL_PHASES = [
    "decay_enabled",
    "reflect_enabled",
    "insights_enabled",
    "consolidation_enabled",
    "synthesis_enabled",
    "archival_enabled",
]


def test_phases_that_are_switched_off_change_nothing_and_report_zeros(brain):
    plant(
        brain,
        record("unearned", level="Identity"),
        record("faded", strength=0.01),
        record("cache", tags=["web-search-cache"], created_at=0),
    )
    config = MaintenanceConfig()
    for phase in OPTIONAL_PHASES:
        setattr(config, phase, False)
    config.level_fix_interval = 0
    brain.configure_maintenance(config)
    config.decay_enabled = True  # The engine took a copy.

    report = brain.run_maintenance()
    assert (report.decay.decayed, report.insights_found, report.records_archived) == (0, 0, 0)
    assert (report.consolidation.native_merged, report.cross_connections) == (0, 0)
    assert (len(exported(brain)), brain.get("unearned").level) == (3, Level.Identity)

    brain.configure_maintenance(MaintenanceConfig())
    report = brain.run_maintenance()
    assert (report.decay.decayed, report.records_archived) == (3, 1)
    assert (brain.get("faded"), brain.get("unearned").level) == (None, Level.Domain)
