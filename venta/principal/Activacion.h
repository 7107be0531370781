#pragma once

#include <QString>
#include <functional>

class LoteCaja;
class QWidget;
class SesionCamarero;
struct TDatosKVO;
namespace plataforma::bd {
class Dataset;
}

enum class FinActivacion { Sigue, TerminarPrograma };

// Said when the PIN typed at the first login is wrong, before the program ends.
QString TextoPinRechazadoAlEntrar();

// The sequence of every activation of the main screen. At the first activation
// (`usuarioIniciado` false) it first resumes an opening that was cut short
// (LoteCaja::RecuperarAperturaInterrumpida) and says so. It reads the batch row
// (LoteActivo) and makes sure it exists; then, at the first activation only
// (`usuarioIniciado` false), it logs a waiter in, sets `usuarioIniciado`, runs
// `alIniciar` (the screen refreshes its pending tickets) and either asks whether
// to go on with the open batch, closing it when declined, or opens a batch when
// none is open. TerminarPrograma: no waiter logged in (a wrong PIN is first
// said, TextoPinRechazadoAlEntrar, titled "Acceso no válido"), an open batch
// declined by a waiter without the closing right, or the closing PIN refused; the
// screen then ends the program.
FinActivacion ActivarPantalla(bool& usuarioIniciado, TDatosKVO& kvo, SesionCamarero& sesion, LoteCaja& lote,
                              QWidget* owner, const std::function<void()>& alIniciar = {});

// What the main screen takes at start-up from its desk's row of PV_CAJAS (`caja`, positioned): the rate
// (TarifaNum, Tarifa), the default room (IdSala) and the warehouse whose stock the closings take (IdAlmacen, "0"
// when the desk has none).
void LeerDatosCaja(const plataforma::bd::Dataset& caja, TDatosKVO& kvo);
