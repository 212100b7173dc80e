#pragma once
// The register forms' two modes, switched for a whole form in one call:
// browsing (data controls locked, navigation live) and editing (data
// controls open, only confirm and cancel live). Part of the utilities.
//
// Each routine visits every component the form holds (all its descendants,
// in order) and treats it by its class, descendants included, and by two
// conventions: the `Tag` (99 keeps a memo out; 55 inverts a plain edit and
// gives a grid the other colour; 2 inverts a grid and a button) and the
// names "BTNOK"/"BTNCANCEL" (any case) of the confirm and cancel buttons.
#include <QColor>

class QWidget;

// The locked grey of browse mode and the tint of a browsing grid.
inline const QColor CorBloqueada(232, 232, 232);
inline const QColor CorGrade(239, 239, 230);

// Browse mode for every component of `form`.
void desabilita(QWidget *form);
// Edit mode for every component of `form`.
void abilita(QWidget *form);
