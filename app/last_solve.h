// What the last "Résoudre" left behind for the curve window.
#pragma once

enum class LastSolve {
    None,     // no solve yet
    Pending,  // running, its values not all stored yet
    Stored,   // a, b, c, delta and the roots of its case are stored
    Failed,   // it failed before storing them
};
