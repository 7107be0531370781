#pragma once

#include <vector>

namespace plataforma::bd {
class Connection;
}

// The payment methods the sales terminal relies on: it records every cash, card
// or voucher payment under the method whose id is the kind's number (1 cash,
// 2 card, 3 voucher), so methods 1, 2 and 3 exist with those kinds. A new
// database and the demo both start with them.
namespace bd {

struct FormaPagoBasica {
    int id;  // also its kind (TIPO_COBRO)
    const char* codigo;
    const char* nombre;
    bool abreCajon, admiteCambio, dotacion;
};

const std::vector<FormaPagoBasica>& formasPagoBasicas();

// Inserts them into PV_FORMASPAGO, active, printing the ticket, in one transaction.
void crearFormasPagoBasicas(plataforma::bd::Connection& conexion);

}  // namespace bd
