#pragma once

// A public header that the library beside it keeps only in part, so that the interface check must name
// exactly the faults.

#define FIXTURE_API __attribute__((visibility("default")))

extern "C" FIXTURE_API int fixture_defined(int value);
/// Never defined.
extern "C" FIXTURE_API int fixture_undefined(int value);
/// Defined, but not exported.
int fixture_hidden(int value);

class FIXTURE_API FixtureHolder {
 public:
  FixtureHolder();
  ~FixtureHolder();
  int value() const;
  /// Never defined.
  int missing() const;
  int twice() const { return 2 * value(); }

 private:
  /// Never defined.
  static int count_;
  int value_ = 1;
};
