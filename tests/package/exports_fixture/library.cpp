/*
 * Defines part of what the header declares, and exports two functions that it does not declare,
 * giving mismatches in both directions.
 */
#include "tervane/fixture.h"

int fixture_defined(int value) { return value; }
int fixture_hidden(int value) { return value; }

FixtureHolder::FixtureHolder() = default;
FixtureHolder::~FixtureHolder() = default;
int FixtureHolder::value() const { return value_; }

// Exported, but declared by no public header.
extern "C" FIXTURE_API int fixture_extra() { return 0; }
FIXTURE_API int fixtureExtra(double value) { return static_cast<int>(value); }
