// The study's texts: a table of exact cases, the whole copied text of one
// trinomial, texts that are not numbers, the extended solve's note.
#include "study/study.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "study/exact.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct ExactCase {
    const char *a, *b, *c;
    std::vector<std::string> lines;  // each a whole line of the copied text
    const char* reason;
};

const ExactCase kExactCases[] = {
    {"1",
     "-3",
     "1",
     {"x₁ = (−b − √Δ)/(2a) = (3 − √5)/2 ≈ 0,381966011250105",
      "x₂ = (−b + √Δ)/(2a) = (3 + √5)/2 ≈ 2,61803398874989",
      "Forme factorisée : f(x) = (x − (3 − √5)/2)(x − (3 + √5)/2)",
      "x\t−∞\t\t(3 − √5)/2\t\t(3 + √5)/2\t\t+∞"},
     "two irrational roots, written (p − q√r)/s, ascending in the table"},
    {"2",
     "-4",
     "-6",
     {"Δ = b² − 4ac = (−4)² − 4 × 2 × (−6) = 64", "x₁ = (−b − √Δ)/(2a) = (4 − 8)/4 = −1",
      "Forme factorisée : f(x) = 2(x + 1)(x − 3)"},
     "two rational roots, a in front of the factored form"},
    {"1",
     "-2",
     "1",
     {"Δ = 0 : une racine double.", "x₀ = −b/(2a) = 2/2 = 1", "Forme factorisée : f(x) = (x − 1)²",
      "f(x)\t\t+\t0\t+\t"},
     "a double root: 0 at x₀ in the sign table"},
    {"1",
     "1",
     "1",
     {"Δ < 0 : pas de racine réelle ; dans ℂ, deux racines complexes conjuguées :",
      "z₁ = (−b − i√(−Δ))/(2a) = (−1 − i√3)/2 ≈ −0,5 − 0,866025403784439i",
      "z₂ = (−b + i√(−Δ))/(2a) = (−1 + i√3)/2 ≈ −0,5 + 0,866025403784439i",
      "Forme factorisée : pas de factorisation dans ℝ ; dans ℂ, f(x) = (x − z₁)(x − z₂)",
      "f(x)\t\t+\t"},
     "Δ < 0 with r > 1; the sign of a throughout"},
    {"2",
     "2",
     "1",
     {"z₁ = (−b − i√(−Δ))/(2a) = (−2 − i√4)/4 = (−1 − i)/2 ≈ −0,5 − 0,5i"},
     "Δ < 0 with r = 1: a plain i"},
    {"1",
     "0",
     "2",
     {"z₁ = (−b − i√(−Δ))/(2a) = −i√8/2 = −i√2 ≈ −1,4142135623731i"},
     "a purely imaginary root"},
    {"-1",
     "2",
     "3",
     {"Maximum : 4, atteint en x = 1", "x\t−∞\t\t−1\t\t3\t\t+∞", "f(x)\t\t−\t0\t+\t0\t−\t",
      "f(x)\t\t↗\t4\t↘\t", "Forme canonique : f(x) = −(x − 1)² + 4"},
     "a < 0: maximum, signs and arrows turned over"},
    {"0",
     "2",
     "-4",
     {"x₀ = −c/b = 4/2 = 2", "f(x)\t\t−\t0\t+\t", "f(x)\t\t↗\t"},
     "a = 0: a line, its root, sign and variation"},
    {"0",
     "0",
     "-3",
     {"a = 0 et b = 0 : f est constante, f(x) = −3.", "f(x)\t\t−\t"},
     "a = 0 and b = 0: a constant"},
    {"0,5",
     "0,1",
     "-0,3",
     {"Étude du trinôme f(x) = (1/2)x² + (1/10)x − 3/10",
      "a = 1/2 ≈ 0,5 ; b = 1/10 ≈ 0,1 ; c = −3/10 ≈ −0,3",
      "Forme canonique : f(x) = (1/2)(x + 1/10)² − 61/200"},
     "decimal texts are exact fractions, in parentheses before x"},
    {"2,5E-3",
     "1E1",
     "-1e+2",
     {"a = 1/400 ≈ 0,0025 ; b = 10 ; c = −100"},
     "exponent texts are exact"},
    {"1",
     "0",
     "-2000000000156000000003042",
     {"x₁ = (−b − √Δ)/(2a) = −√8000000000624000000012168/2 = −1000000000039√2 ≈ −1414213562428,25"},
     "a radicand with the square of a 13-digit prime, taken out whole"},
    {"1",
     "1",
     "1E70",
     {"a = 1 ; b = 1 ; c ≈ 1E70 (valeur exacte trop longue)",
      "Δ = b² − 4ac ≈ −4E70 (valeur exacte trop longue)",
      "Forme développée : f(x) ≈ x² + x + 1E70"},
     "a number of more than 60 digits: its decimal, no exact steps"},
    {"1E70",
     "-3E70",
     "2E70",
     {"a ≈ 1E70 (valeur exacte trop longue) ; b ≈ −3E70 (valeur exacte trop longue) ; c ≈ 2E70 "
      "(valeur exacte trop longue)",
      "x₁ = (−b − √Δ)/(2a) = 1", "Forme factorisée : f(x) ≈ (1E70)(x − 1)(x − 2)",
      "x\t−∞\t\t1\t\t2\t\t+∞"},
     "long coefficients, exact roots"},
    {"1",
     "-1",
     "-1E59",
     {"Δ = b² − 4ac = (−1)² − 4 × 1 × "
      "(−100000000000000000000000000000000000000000000000000000000000) = "
      "400000000000000000000000000000000000000000000000000000000001 ≈ 4E59"},
     "60 digits are still written out"},
    {"1E-4999",
     "1E-4999",
     "1E-4999",
     {"a ≈ 1E-4999 (valeur exacte trop longue) ; b ≈ 1E-4999 (valeur exacte trop longue) ; c ≈ "
      "1E-4999 (valeur exacte trop longue)",
      "z₁ = (−b − i√(−Δ))/(2a) = (−1 − i√3)/2 ≈ −0,5 − 0,866025403784439i",
      "En précision étendue, la fenêtre principale affiche « Pas de Delta » et « Solution = \"R\"; "
      "[- "
      "l'infini, + l'infini] » : a y est arrondi à 0 et l'équation traitée comme du premier "
      "degré."},
     "below the extended range: exact values, and the solve that saw 0"},
};

class ExactCases : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactCases, HaveTheirLines) {
    const ExactCase& t = GetParam();
    const std::vector<std::string> lines =
        Lines(study::ToText(study::MakeStudy(t.a, t.b, t.c, ',')));
    for (const std::string& expected : t.lines)
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << t.reason << "\nmissing: " << expected << "\nin:\n"
            << study::ToText(study::MakeStudy(t.a, t.b, t.c, ','));
}

INSTANTIATE_TEST_SUITE_P(Study, ExactCases, ::testing::ValuesIn(kExactCases));

TEST(StudyText, OfOneMinusThreeTwoIsCopiedWhole) {
    const std::string expected =
        "Étude du trinôme f(x) = x² − 3x + 2\n"
        "a = 1 ; b = −3 ; c = 2\n"
        "Δ = b² − 4ac = (−3)² − 4 × 1 × 2 = 1\n"
        "Δ > 0 : deux racines réelles distinctes.\n"
        "x₁ = (−b − √Δ)/(2a) = (3 − 1)/2 = 1\n"
        "x₂ = (−b + √Δ)/(2a) = (3 + 1)/2 = 2\n"
        "Somme des racines : x₁ + x₂ = −b/a = 3 ; produit : x₁ × x₂ = c/a = 2\n"
        "Forme développée : f(x) = x² − 3x + 2\n"
        "Forme canonique : f(x) = (x − 3/2)² − 1/4\n"
        "α = −b/(2a) = 3/2 ≈ 1,5\n"
        "β = f(α) = −Δ/(4a) = −1/4 ≈ −0,25\n"
        "Forme factorisée : f(x) = (x − 1)(x − 2)\n"
        "Sommet : S(3/2 ; −1/4) ; axe de symétrie : x = 3/2\n"
        "Minimum : −1/4, atteint en x = 3/2\n"
        "Tableau de signes :\n"
        "x\t−∞\t\t1\t\t2\t\t+∞\n"
        "f(x)\t\t+\t0\t−\t0\t+\t\n"
        "Tableau de variations :\n"
        "x\t−∞\t\t3/2\t\t+∞\n"
        "f(x)\t\t↘\t−1/4\t↗\t\n";
    const study::Study s = study::MakeStudy("1", "-3", "2", ',');
    EXPECT_EQ(study::ToText(s), expected);
    ASSERT_EQ(s.blocks.back().kind, study::Block::Kind::Table);
    EXPECT_EQ(s.blocks.back().table, study::Block::TableKind::Variations);
    EXPECT_EQ(s.blocks.back().fx_row.front(), "f(x)");
}

TEST(StudyText, FollowsTheSeparator) {
    const std::string text = study::ToText(study::MakeStudy("0.5", "0", "-1", '.'));
    EXPECT_NE(text.find("x₁ = (−b − √Δ)/(2a) = −√2 ≈ −1.4142135623731\n"), std::string::npos)
        << text;
    // "0,5" is not a number when the separator is ".".
    const study::Study comma = study::MakeStudy("0,5", "0", "-1", '.');
    EXPECT_TRUE(comma.not_a_number);
}

struct NotANumberCase {
    const char *a, *b, *c;
    const char* line;
    const char* reason;
};

const NotANumberCase kNotNumbers[] = {
    {"x", "1", "1", "Le coefficient a (« x ») n'est pas un nombre.", "a letter"},
    {"1", "", "1", "Le coefficient b («  ») n'est pas un nombre.", "an empty field"},
    {"1", "2", "1E4933", "Le coefficient c (« 1E4933 ») n'est pas un nombre.",
     "beyond the extended range, as the solve rejects it"},
    {"1", "1E5000", "1", "Le coefficient b (« 1E5000 ») n'est pas un nombre.",
     "exponent digits stop at 500"},
    {"1", "2", "\xE9", "Le coefficient c (« é ») n'est pas un nombre.",
     "Windows-1252 shown as UTF-8"},
};

class NotANumber : public ::testing::TestWithParam<NotANumberCase> {};

TEST_P(NotANumber, NamesTheCoefficient) {
    const NotANumberCase& t = GetParam();
    const study::Study s = study::MakeStudy(t.a, t.b, t.c, ',');
    EXPECT_TRUE(s.not_a_number) << t.reason;
    EXPECT_EQ(study::ToText(s), std::string(t.line) + "\n") << t.reason;
}

INSTANTIATE_TEST_SUITE_P(Study, NotANumber, ::testing::ValuesIn(kNotNumbers));

TEST(StudyExtended, SaysWhenTheRoundedDeltaIsZero) {
    const std::string text =
        study::ToText(study::MakeStudy("1", "-2,0000000001", "1,0000000001", ','));
    EXPECT_NE(text.find("x₂ = (−b + √Δ)/(2a) = (20000000001/10000000000 + 1/10000000000)/2 = "
                        "10000000001/10000000000 ≈ 1,0000000001\n"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            "En précision étendue, la fenêtre principale affiche « La valeur de Delta est : 0 »,"
            " « Le système admet une solution double : » et « sol = 1,00000000005 » : Δ arrondi"
            " y est nul alors que Δ exact est positif.\n"),
        std::string::npos)
        << text;
}

TEST(StudyExtended, SaysWhenTheSolveOverflows) {
    const std::string text = study::ToText(study::MakeStudy("1E4932", "1", "1", ','));
    EXPECT_NE(
        text.find(
            "En précision étendue, la fenêtre principale n'affiche rien : le calcul y déborde "
            "(« Débordement en virgule flottante »).\n"),
        std::string::npos)
        << text;
}

TEST(StudyExtended, SaysWhenRoundedCoefficientsMoveTheRoots) {
    // c = 1 − 10^-18 rounds to 1 − 18·2^-64, which moves the roots 1 ± 10^-9
    // at their 12th digit.
    const std::string moved =
        study::ToText(study::MakeStudy("1", "-2", "0,999999999999999999", ','));
    EXPECT_NE(
        moved.find(
            "x₁ = (−b − √Δ)/(2a) = (2 − 1/500000000)/2 = 999999999/1000000000 ≈ 0,999999999\n"),
        std::string::npos)
        << moved;
    EXPECT_NE(
        moved.find(" : ses racines diffèrent des valeurs exactes arrondies à 15 chiffres, car les "
                   "coefficients y sont arrondis aux réels étendus.\n"),
        std::string::npos)
        << moved;
    EXPECT_EQ(study::ToText(study::MakeStudy("1", "-3", "1", ',')).find("En précision étendue"),
              std::string::npos);
}

TEST(SquareSplit, TakesOutEverySquareUpTo30Digits) {
    // Primes: p·q has 30 digits and no square factor; r² is the square of a
    // 13-digit prime.
    const mpz_class p("900000000000019"), q("1100000000000023"), r("1000000000039");
    EXPECT_EQ(study::SplitSquares(p * q).m, p * q);
    const study::SquareSplit split = study::SplitSquares(r * r * 7919 * 7919 * 3);
    EXPECT_EQ(split.k, r * 7919);
    EXPECT_EQ(split.m, 3);
    const study::SquareSplit cube = study::SplitSquares(mpz_class(100003) * 100003 * 100003 * 7);
    EXPECT_EQ(cube.k, 100003);
    EXPECT_EQ(cube.m, 100003 * 7);
}

// Rho has to find the square's prime in a cofactor of 96 bits and more (both
// halves of the 128-bit arithmetic at work), from a 7-digit and a 10-digit
// prime.
TEST(SquareSplit, FindsASquaredPrimeByRho) {
    auto prime_after = [](const char* from) {
        mpz_class p(from);
        mpz_nextprime(p.get_mpz_t(), p.get_mpz_t());
        return p;
    };
    for (const auto& [p, q] : {std::pair{prime_after("1000000"), prime_after("100000000000000000")},
                               std::pair{prime_after("1000000000"), prime_after("100000000000")}}) {
        const study::SquareSplit split = study::SplitSquares(p * p * q * 2);
        EXPECT_EQ(split.k, p);
        EXPECT_EQ(split.m, q * 2);
    }
}

TEST(SquareSplit, BeyondThirtyDigitsStaysExact) {
    const mpz_class p("900000000000019"), q("1100000000000023");
    const mpz_class n = mpz_class(4) * 9 * p * p * q;
    const study::SquareSplit split = study::SplitSquares(n);
    EXPECT_EQ(split.k * split.k * split.m, n);
    EXPECT_EQ(split.k % 6, 0);  // the small squares are always taken out
}

TEST(Decimal, KeepsFormatNumbersLayoutAtAnyMagnitude) {
    using study::MakeSurd;
    EXPECT_EQ(study::Decimal(MakeSurd(mpq_class(1, 3)), ','), "0,333333333333333");
    EXPECT_EQ(study::Decimal(MakeSurd(mpq_class(-1, 10000)), ','), "−0,0001");
    EXPECT_EQ(study::Decimal(MakeSurd(mpq_class(1, 100000)), ','), "1E-5");
    EXPECT_EQ(study::Decimal(MakeSurd(mpq_class("999999999999999")), ','), "999999999999999");
    EXPECT_EQ(study::Decimal(MakeSurd(mpq_class("9999999999999995/10")), ','), "1E15");
    mpz_class huge;
    mpz_ui_pow_ui(huge.get_mpz_t(), 10, 9864);
    EXPECT_EQ(study::Decimal(MakeSurd(mpq_class(huge * 25)), ','), "2,5E9865");
    // √2 − 1414213562373095/10^15 is about 4.9E-17: no cancellation.
    const study::Surd close =
        MakeSurd(mpq_class("-1414213562373095/1000000000000000"), 1, 2, false);
    EXPECT_EQ(study::Decimal(close, ','), "4,88016887242097E-17");
}

}  // namespace
