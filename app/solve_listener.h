// What the last "Résoudre" read and left behind, told to the windows that
// follow it. The main window publishes each solve once its values are stored
// or it has failed; the curve and the study subscribe, and no window reads
// another one back. A window that subscribes later is told the last news at
// once.
//
//   class TForm4 : public forms::TSizeableForm, public SolveListener { ... };
//   SubscribeToSolves(this);    // SolveChanged(last news) runs at once
//   PublishSolve({LastSolve::Stored, "1", "-3", "2", ','});  // every subscriber is told
#pragma once

#include <string>

#include "app/last_solve.h"

struct SolveNews {
    LastSolve state = LastSolve::None;
    // The three field texts the solve read (Windows-1252) and the decimal
    // separator it read them with.
    std::string a, b, c;
    char separator = ',';
};

class SolveListener {
public:
    virtual void SolveChanged(const SolveNews& news) = 0;

protected:
    ~SolveListener() = default;
};

void SubscribeToSolves(SolveListener* listener);
void UnsubscribeFromSolves(SolveListener* listener);
void PublishSolve(const SolveNews& news);
