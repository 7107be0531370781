#pragma once

// The gestures a user makes on a grid of records, each sent as the real mouse,
// finger or key events, for tests that check what the grid highlights after them.

#include <functional>
#include <vector>

class QAbstractItemView;

namespace soporte {

struct GestoRejilla {
    const char* nombre;
    // Filas::Debajo: the gesture needs rows below the last one in sight (more rows
    // than fit); Filas::Hueco: room below the last row (fewer rows than fit).
    enum class Filas { Debajo, Hueco } filas;
    bool teclado;  // made with the keyboard (needs the focus)
    std::function<void(QAbstractItemView&)> hacer;
};

// Each starts from the highlighted row, which must be in sight:
// - the highlighted row dragged to the last row in sight, held there until the
//   grid has scrolled by itself, then released;
// - a click, and a finger's tap, below the rows;
// - a Ctrl+click on the highlighted row;
// - Ctrl+Space.
const std::vector<GestoRejilla>& gestosDeRejilla();

}  // namespace soporte
