using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;

/// <summary>Runs every public static method of the classes whose names end in "Tests".</summary>
static class Runner {
  static int Main() {
    var tests = Assembly.GetExecutingAssembly().GetTypes().Where(type => type.Name.EndsWith("Tests"))
        .SelectMany(type => type.GetMethods(BindingFlags.Public | BindingFlags.Static)).ToList();
    int failed = 0;
    foreach (MethodInfo test in tests) {
      try {
        test.Invoke(null, null);
      } catch (TargetInvocationException failure) {
        Console.WriteLine("FAILED {0}.{1}: {2}", test.DeclaringType, test.Name, failure.InnerException);
        failed++;
      }
    }
    GC.Collect();
    GC.WaitForPendingFinalizers();
    Console.WriteLine("{0} of {1} tests passed", tests.Count - failed, tests.Count);
    return failed == 0 && tests.Count > 0 ? 0 : 1;
  }
}

static class Check {
  public static void True(bool condition, string what = "the condition") {
    if (!condition) throw new Exception(what + " does not hold");
  }

  public static void Equal<T>(T expected, T actual) {
    True(Equals(expected, actual), actual + " == " + expected);
  }

  public static void Near(double expected, double actual, double tolerance = 1e-9) {
    True(Math.Abs(expected - actual) <= tolerance, actual + " near " + expected);
  }

  public static void Same<T>(IEnumerable<T> expected, IEnumerable<T> actual) {
    True(expected.SequenceEqual(actual), string.Join(" ", actual.Take(20)) + " == " + string.Join(" ", expected.Take(20)));
  }
}
