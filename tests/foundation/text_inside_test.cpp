/*
 * Checks the text functions beneath the string classes: formatting, number parsing, code page
 * conversion, letter case and UUIDs. Where the C library is a fit reference, formatText and
 * appendFixed are compared with snprintf over many combinations; the other expectations are
 * written out. Formatting and parsing are also joined in a round trip, so a fault in either one
 * can make that test fail.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "foundation/text/format.h"
#include "foundation/text/letter_case.h"
#include "foundation/text/parse.h"
#include "foundation/text/wide.h"
#include "foundation/uuid.h"

namespace tervane::test {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

template <class... Arguments>
void expectLikePrintf(const std::string& format, Arguments... arguments) {
  // Must have room for the longest text in use, as snprintf would otherwise cut the expected one.
  char expected[1000];
  std::snprintf(expected, sizeof expected, format.c_str(), arguments...);
  EXPECT_EQ(formatText(format.c_str(), arguments...), expected) << format;
}

TEST(Format, FlagsWidthsAndPrecisionsAgreeWithPrintf) {
  for (const std::string flags : {"%", "%-", "%+", "%0", "%#", "%+0", "%-0", "%#0"}) {
    for (const std::string size : {"", "9", ".0", ".3", "12.4"}) {
      for (const char* type : {"d", "u", "x", "X", "hd", "hhX"}) {
        // The short types keep only the low bits: -70000 prints as -4464 with hd.
        for (const int value : {0, 7, -70'000, std::numeric_limits<int>::min()})
          expectLikePrintf(flags + size + type, value);
      }
      for (const char* type : {"f", "e", "G"}) {
        // 99.99996 carries into a new digit when rounded to three decimals, and 3e-5 makes G
        // choose an exponent.
        for (const double value : {0.0, -1.26, 99.99996, 3e-5, 1234567.0})
          expectLikePrintf(flags + size + type, value);
      }
    }
  }
  // A negative width from an argument means left-justified, and a negative precision counts as
  // none, so 0.5 gets six decimals.
  expectLikePrintf("%*d|%*.*f|%.*f|%%|%3c|%-5.2s|", -4, 1, 8, 2, 3.14159, -1, 0.5, 'x', "text");
  // MinGW's printf departs from the standard in some of these, so it cannot be their oracle.
  EXPECT_EQ(formatText("% d|% 05d|% .1f|% +d|% u", 7, 7, -1.5, 7, 7), " 7| 0007|-1.5|+7|7");
  // The # flag adds a zero only if none leads yet: 8 with four digits is already 0010.
  EXPECT_EQ(formatText("%o|%#o|%#.0o|%#.4o|%#05o", -1, 8, 0, 8, 8), "37777777777|010|0|0010|00010");
}

TEST(Format, FixedDecimalsAreRoundedFromTheExactValue) {
  std::mt19937_64 random(1);
  for (int i = 0; i < 50'000; ++i) {
    // Numbers next to a half are where a shortcut goes wrong.
    const int decimals = static_cast<int>(random() % 18);
    // The shift leaves between 1 and 54 random bits, so numbers of very different sizes occur.
    const double half =
        (static_cast<double>(random() >> (10 + random() % 54)) + 0.5) / std::pow(10.0, decimals);
    // Takes in turn the half itself and its nearest neighbours above and below.
    const double value = i % 3 == 0 ? half : std::nextafter(half, i % 3 == 1 ? kInfinity : 0);
    char expected[100];
    std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
    std::string text;
    appendFixed(text, value, decimals);
    ASSERT_EQ(text, expected);
  }
  // Exact ties go to the even digit, so 0.125 gives 0.12, and a negative number rounded to zero
  // keeps its sign.
  EXPECT_EQ(formatText("%.0f %.0f %.2f %.1f", 0.5, 1.5, 0.125, -0.01), "0 2 0.12 -0.0");
  // The largest double has 309 digits, which with sign and point make 311; the 2000 decimals asked
  // for are held to kMaxPrecision.
  EXPECT_EQ(formatText("%.2000f", -std::numeric_limits<double>::max()).size(), 311u + kMaxPrecision);
}

TEST(Format, FollowsTheWindowsRules) {
  // A long has 32 bits here, so %lx shows -1 as eight digits.
  EXPECT_EQ(formatText("%ld %lx %I64d %llu", -1, -1, INT64_MIN, UINT64_MAX),
            "-1 ffffffff -9223372036854775808 18446744073709551615");
  // In a wide format %s takes wide text and %S narrow; in the narrow format below it is the other
  // way round.
  EXPECT_EQ(formatText(WIDE("%s %S %hs %ls %c%C"), WIDE("\u0416"), "\x80", "n", WIDE("w"), 0x416, '\xE4'),
            WIDE("\u0416 \u20AC n w \u0416\u00E4"));
  EXPECT_EQ(formatText("%S %s %p", WIDE("\u20AC"), nullptr, nullptr), "\x80 (null) 0000000000000000");
  // Zeros never pad an infinity, and a NaN loses its own sign.
  EXPECT_EQ(formatText("%f %05.1f %+e %G", kInfinity, -kInfinity, -std::nan(""), kInfinity),
            "inf  -inf +nan INF");
  // %n ends the output and writes through no pointer.
  EXPECT_EQ(formatText("a%nb", nullptr), "a");
  EXPECT_EQ(formatText("a%"), "a");
}

TEST(Parse, TakesTheLongestNumberAtTheStart) {
  const struct {
    std::string text;
    double value;
    size_t length;
  } cases[] = {{" \t-1.5e2x", -150, 8},
               {"+.5", 0.5, 3},
               {"5.", 5, 2},
               {"2e+", 2, 1},
               {"1,5", 1, 1},
               {"0x10", 0, 1},
               {"-.", 0, 0},
               {"+-1", 0, 0},
               {"inf", 0, 0},
               {"1e999", kInfinity, 5},
               {"1e-99999999999999999999", 0, 23},
               {"0." + std::string(20'000, '0') + "1e20001", 1, 20'009},
               {"9007199254740993", 9007199254740992.0, 16},
               {"9007199254740993." + std::string(900, '0') + "1", 9007199254740994.0, 918}};
  // The length includes leading blanks but no unfinished exponent, so "2e+" takes 1.
  // 9007199254740993 lies midway between two doubles and goes to the even one, until a digit 900
  // zeros later tips it upwards.
  for (const auto& [text, value, length] : cases) {
    for (const Parsed<double>& parsed : {parseDouble(text), parseDouble(toWide(text, kCodePageSystem))}) {
      EXPECT_EQ(parsed.value, value) << text;
      EXPECT_EQ(parsed.length, length) << text;
    }
  }
  // By way of a double this would round twice, and come out as 1.
  EXPECT_EQ(parseFloat("1.00000005960464477539062501").value, std::nextafter(1.0F, 2.0F));
}

TEST(Parse, ReadsBackEveryDouble) {
  std::mt19937_64 random(2);
  for (int i = 0; i < 5'000; ++i) {
    // Shifts of 12 and more clear the exponent bits, which brings in the subnormal numbers. 17
    // digits are enough to tell any two doubles apart.
    const auto value = std::bit_cast<double>(random() >> (i % 16));
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(parseDouble(formatText("%.17g", value)).value, value);
  }
}

TEST(Parse, IntegersStopAtTheirLimits) {
  EXPECT_EQ(parseInt32(" -12.9").value, -12);
  EXPECT_EQ(parseInt32("-").length, 0u);
  EXPECT_EQ(parseInt32(WIDE("2147483648")).value, INT32_MAX);
  EXPECT_EQ(parseInt32("-2147483648").value, INT32_MIN);
  EXPECT_EQ(parseInt64("-99999999999999999999999").value, INT64_MIN);
}

TEST(CodePages, ACutNeverSplitsACharacter) {
  char narrow[8];
  const std::string expected[] = {
      "", "a", "a", "a", "a", "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80\xC3\xA4"};
  for (int size = 1; size <= 8; ++size) {
    // The size counts the terminator: the emoji needs 1 + 4 + 1 = 6 bytes, and the two of the last
    // letter need 8.
    copyAsNarrow(narrow, size, WIDE("a\U0001F600\u00E4"), kCodePageUtf8);
    EXPECT_EQ(narrow, expected[size - 1]) << size;
  }
  WideChar wide[3];
  // The emoji is two units in UTF-16, which after "a" leave no room for the terminator.
  EXPECT_EQ(copyAsWide(wide, 3, expected[7], kCodePageUtf8), 1);
  EXPECT_EQ(copyAsWide(wide, 3, "abc", 4711), 0);

  const WideView pair = WIDE("a\U0001F600b");
  // Two units would end between the halves of the pair, so only one is taken.
  const size_t lengths[] = {0, 1, 1, 3, 4, 4};
  for (size_t most = 0; most < std::size(lengths); ++most)
    EXPECT_EQ(wholeCharactersOf(pair, most), pair.substr(0, lengths[most])) << most;
}

TEST(LetterCase, AsciiOrderFoldsDownwardsAndIsUnsigned) {
  // '_' (0x5F) lies between the capitals and the small letters; it comes before "A" only because
  // that is folded to 'a'.
  EXPECT_EQ(compareIgnoringAsciiCase("_", "A"), -1);
  EXPECT_EQ(compareIgnoringAsciiCase("\xE4", "z"), 1);
  EXPECT_EQ(compareIgnoringAsciiCase("ab", "ABC"), -1);
  EXPECT_FALSE(equalIgnoringAsciiCase(WIDE("\u00E4"), WIDE("\u00C4")));
  EXPECT_EQ(collateIgnoringCase(WideView(), WIDE("a")), -1);
}

TEST(Uuid, TextAndBytesCorrespond) {
  const Uuid uuid = {0x40, 0xFC, 0x29, 0x0B, 0x47, 0xCA, 0x67, 0x10,
                     0xB3, 0x1D, 0x00, 0xDD, 1,    6,    0x62, 0xDA};
  // The first three groups are stored with their lowest byte first, the rest in reading order.
  EXPECT_EQ(formatUuid(uuid), "0b29fc40-ca47-1067-b31d-00dd010662da");
  EXPECT_EQ(parseUuid("0B29FC40-CA47-1067-B31D-00DD010662DA"), uuid);
  EXPECT_FALSE(parseUuid("0B29FC40-CA47-1067-B31D-00DD010662DA0"));
  EXPECT_NE(createUuid(), createUuid());
}

}  // namespace
}  // namespace tervane::test
