/*
 * Builds the table of back-office code-table windows once and finds a window's row by its class
 * name. Small helpers make the common field kinds, so each row lists its data-panel fields, its
 * browse-grid columns and the menu action that opens it. The vector is a function-local static, so
 * it is built on the first call and every later call returns the same rows. DefinicionCodigosDe
 * walks those rows and compares class names as C strings.
 */
#include "admin/maestros/TablasCodigos.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

using C = ControlCodigo;

// Each helper fills columna, etiqueta and control, and leaves the other pointers at their null
// defaults, which means no lookup list and no button.
CampoCodigo texto(const char* columna, const char* etiqueta) { return {columna, etiqueta, C::Texto}; }
CampoCodigo entero(const char* columna, const char* etiqueta) { return {columna, etiqueta, C::Entero}; }
CampoCodigo casilla(const char* columna, const char* etiqueta) { return {columna, etiqueta, C::Casilla}; }
// A list field names the other table, its key column, the text column shown, and the lookup column
// of this window's table that carries the chosen text.
CampoCodigo lista(const char* columna, const char* etiqueta, const char* tabla, const char* clave, const char* texto,
                  const char* descripcion) {
    return {columna, etiqueta, C::Lista, tabla, clave, texto, descripcion};
}

}  // namespace

const std::vector<DefinicionCodigos>& TablasCodigos() {
    // Rows follow the member order of DefinicionCodigos: class, name, caption, table, key, key
    // label, large field, form fields, grid columns, menu action. The form fields appear in the
    // order written.
    static const std::vector<DefinicionCodigos> t{
        {"TfrmMesas", "frmMesas", "Mesas", "PV_MESAS", "ID_MESA", "Id Mesa:", "NOMBRE",
         {texto("NOMBRE", "Nombre:"), texto("CODIGO", "Código:"),
          lista("ESTADO", "Estado:", "Estados", "IdEstado", "Descripcion", "DescripcionEstado"),
          casilla("ACTIVO", "Activo")},
         {{"ID_MESA", "Id Mesa", 80}, {"NOMBRE", "Nombre", 260}, {"DescripcionEstado", "Estado", 120}},
         "ALMesas"},
        {"TfrmDescuentos", "frmDescuentos", "Descuentos", "PV_DESCUENTOS", "ID_DESCUENTO", "Id Descuento:", "NOMBRE",
         {texto("NOMBRE", "Nombre:"), texto("CODIGO", "Código:"), entero("VALOR", "Valor:"),
          casilla("ES_PORCENTAJE", "Es porcentaje"), casilla("IMPRIMIR", "Imprimir"), casilla("ACTIVO", "Activo")},
         {{"ID_DESCUENTO", "Id Descuento", 100}, {"NOMBRE", "Nombre", 260}, {"VALOR", "Valor", 70}},
         "ALDescuentos"},
        {"TfrmRemotas", "frmRemotas", "Impresoras remotas", "PV_REMOTAS", "ID_REMOTA", "Id Impresora remota:", "NOMBRE",
         {texto("NOMBRE", "Nombre:"), texto("CODIGO", "Código:"),
          {"PATH", "Path:", C::Texto, nullptr, nullptr, nullptr, nullptr, "..."}, casilla("ACTIVO", "Activo")},
         {{"ID_REMOTA", "Id Remota", 90}, {"NOMBRE", "Nombre", 260}, {"PATH", "Path", 200}},
         "ALRemotas"},
        {"TfrmRetiradas", "frmRetiradas", "Retiradas", "PV_RETIRADAS", "ID_RETIRADA", "Id Retirada:", "NombreUsuario",
         {entero("ID_ESTABLECIMIENTO", "Establecimiento:"),
          lista("ID_CAJA", "Caja:", "PV_CAJAS", "ID_CAJA", "NOMBRE", "NombreCaja"),
          lista("ID_USUARIO", "Usuario:", "PV_USUARIOS", "ID_USUARIO", "NOMBRE", "NombreUsuario"),
          {"FECHA", "Fecha:", C::Fecha}, casilla("CONTABILIZADA", "Contabiliza")},
         {{"ID_RETIRADA", "Id Retirada", 90}, {"FECHA", "Fecha", 150}, {"NombreUsuario", "Nombre Usuario", 180},
          {"NombreCaja", "Nombre Caja", 140}},
         "ALRetiradas"},
        {"TfrmMotivosDevolucion", "frmMotivosDevolucion", "Motivos de Devolución", "PV_MOTIVOSDEVOLUCION",
         "ID_MOTIVODEVOLUCION", "Id Motivo Devolución:", "NOMBRE",
         {texto("NOMBRE", "Nombre:"), texto("CODIGO", "Código:"), casilla("IMPRIMIR", "Imprimir"),
          casilla("ACTIVO", "Activo")},
         {{"ID_MOTIVODEVOLUCION", "Id Motivo Devolución", 150}, {"NOMBRE", "Nombre", 260}},
         "ALMotivosDevolucion"},
        {"TfrmMotivosDotacion", "frmMotivosDotacion", "Motivos Dotación", "PV_MOTIVOSDOTACION", "ID_MOTIVODOTACION",
         "Id Motivo Dotación:", "NOMBRE",
         {texto("NOMBRE", "Nombre:"), texto("CODIGO", "Código:"), casilla("ACTIVO", "Activo")},
         {{"ID_MOTIVODOTACION", "Id Motivo Dotación", 140}, {"NOMBRE", "Nombre", 260}},
         "ALMotivosDotacion"},
        {"TfrmMotivosRetirada", "frmMotivosRetirada", "Motivos Retirada", "PV_MOTIVOSRETIRADA", "ID_MOTIVOSRETIRADA",
         "Id Motivo Retirada:", "NOMBRE",
         {texto("NOMBRE", "Nombre:"), texto("CODIGO", "Código:"), casilla("REQUIERE_REFERENCIA", "Requiere Referencia"),
          casilla("ACTIVO", "Activo")},
         {{"ID_MOTIVOSRETIRADA", "Id Motivo Retirada", 140}, {"NOMBRE", "Nombre", 260}},
         "ALMotivosRetirada"},
        {"TfrmSuplementos", "frmSuplementos", "Suplementos", "PV_SUPLEMENTOS", "ID_SUPLEMENTO", "Id Suplemento:", "NOMBRE",
         {texto("NOMBRE", "Nombre:"), texto("CODIGO", "Código:"), entero("VALOR", "Valor:"),
          casilla("ES_PORCENTAJE", "Es porcentaje"), casilla("IMPRIMIR", "Imprimir"), casilla("ACTIVO", "Activo")},
         {{"ID_SUPLEMENTO", "Id", 60}, {"CODIGO", "Código", 100}, {"NOMBRE", "Nombre", 260}, {"VALOR", "Valor", 70}},
         "ALSuplementos"},
        {"TfrmTiposVenta", "frmTiposVenta", "Tipos de Venta", "PV_TIPOVENTA", "ID_TIPOVENTA", "Id Tipo Venta:", "NOMBRE",
         {texto("NOMBRE", "Nombre:"), texto("CODIGO", "Código:"), casilla("IMPRIMIR", "Imprimir"),
          casilla("ACTIVO", "Activo")},
         {{"ID_TIPOVENTA", "Id", 60}, {"CODIGO", "Código", 100}, {"NOMBRE", "Nombre", 260}},
         "ALTiposVenta"},
        // Only the base window's toolbar and empty panels; no menu item opens it.
        {"TfrmDotaciones", "frmDotaciones", "Dotaciones", "PV_DOTACIONES", nullptr, nullptr, nullptr, {}, {}, nullptr},
    };
    // The rows live until the program ends, so callers may keep references and const char*
    // pointers into them.
    return t;
}

// The first row whose class equals `clase` wins. `clase` must not be null, since both strcmp and
// the message concatenation read it.
const DefinicionCodigos& DefinicionCodigosDe(const char* clase) {
    for (const DefinicionCodigos& d : TablasCodigos())
        if (std::strcmp(d.clase, clase) == 0) return d;
    // The message carries the class name that was asked for, so an unknown window class is
    // reported instead of yielding another window's row.
    throw std::out_of_range(std::string("Sin definición de tabla de códigos: ") + clase);
}
