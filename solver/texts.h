// The fixed texts of the solving core, Windows-1252 bytes ("è" is \xE8, "é" \xE9).
#pragma once

namespace solver::texts {

inline constexpr char kDeltaPrefix[] = "La valeur de Delta est : ";
inline constexpr char kSeparatorLine[] = "------------------------------";
inline constexpr char kTwoSolutions[] = "Le syst\xE8me admet 2 solutions:";
inline constexpr char kSol1Prefix[] = "sol1 = ";
inline constexpr char kBetweenRoots[] = "et :";
inline constexpr char kSol2Prefix[] = "sol2 = ";
inline constexpr char kDoubleSolution[] = "Le syst\xE8me admet une solution double :";
inline constexpr char kSolPrefix[] = " sol = ";
inline constexpr char kNoDelta[] = "Pas de Delta";
inline constexpr char kAllReals[] = "Solution = \"R\"; [- l'infini, + l'infini]";
inline constexpr char kNegativeDelta[] = "Delta Negatif ! Pas de Solutions...";
inline constexpr char kFirstDegree[] = "Equation du Premier Degr\xE9 (ax+b=0)";

inline constexpr char kNotAFloat[] = "' n'est pas une valeur en virgule flottante correcte";
inline constexpr char kInvalidOp[] = "Op\xE9ration en virgule flottante incorrecte";
inline constexpr char kZeroDivide[] = "Division par z\xE9ro en virgule flottante";
inline constexpr char kOverflow[] =
    "D\xE9"
    "bordement en virgule flottante";

}  // namespace solver::texts
