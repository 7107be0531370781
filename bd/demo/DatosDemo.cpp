/*
 * Holds the demo restaurant's fixed data as function-local static vectors, each built on the first
 * call and returned by reference, plus the arithmetic that turns an article's dining-room price
 * into its five rate prices and a tax-included price into the net one stored. Entries point to
 * each other by code strings (families to groups, articles to families, components, modifiers and
 * stock rows to articles), and crearDemo resolves those codes to row keys while writing, so every
 * code used must exist in the list it points to. Prices stay integer cents with tax until
 * precioNeto turns them into euros without tax.
 */
#include "bd/demo/DatosDemo.h"

#include <cmath>

namespace bd::demo {

const std::vector<Grupo>& grupos() {
    // Group codes are what Familia::grupo points to; colour and emblem feed the drawn tile, and
    // imagen is both the file the tile is saved under and the path stored in PV_GRUPOS.
    static const std::vector<Grupo> g{
        {"BEB", "Bebidas", "Grupos\\Bebidas.bmp", qRgb(0x1e, 0x88, 0xe5), Emblema::Cerveza},
        {"COM", "Comidas", "Grupos\\Comidas.bmp", qRgb(0xd8, 0x43, 0x15), Emblema::Menu},
        {"POS", "Postres", "Grupos\\Postres.bmp", qRgb(0xad, 0x14, 0x57), Emblema::Tarta},
    };
    return g;
}

const std::vector<Familia>& familias() {
    // Only CV has happyHour set, so rate 4 is the 70 % price for its articles alone and the bar
    // price for every other one; the family colour is also the background of its articles' tiles.
    static const std::vector<Familia> f{
        {"CV", "Cañas y vinos", "BEB", "Familias\\CanasYVinos.bmp", qRgb(0xc7, 0x8c, 0x00), Emblema::Cerveza, true},
        {"RF", "Refrescos", "BEB", "Familias\\Refrescos.bmp", qRgb(0x00, 0x89, 0x7b), Emblema::Refresco, false},
        {"CF", "Cafés", "BEB", "Familias\\Cafes.bmp", qRgb(0x6d, 0x4c, 0x41), Emblema::Cafe, false},
        {"TP", "Tapas", "COM", "Familias\\Tapas.bmp", qRgb(0xef, 0x6c, 0x00), Emblema::Tortilla, false},
        {"PL", "Platos", "COM", "Familias\\Platos.bmp", qRgb(0xc6, 0x28, 0x28), Emblema::Filete, false},
        {"PO", "Postres", "POS", "Familias\\Postres.bmp", qRgb(0xad, 0x14, 0x57), Emblema::Tarta, false},
    };
    return f;
}

const std::vector<Articulo>& articulos() {
    using E = Emblema;
    // Builds an article with the fields every entry needs; VAT defaults to 10 and the rest keep
    // the struct's defaults (no barcode, not weighed, not a favourite, no doses) until a decorator
    // below sets them.
    auto a = [](const char* codigo, const char* nombre, const char* corto, const char* familia, int pvp,
                const char* imagen, Emblema emblema, QRgb tinte = 0) {
        Articulo r{};
        r.codigo = codigo;
        r.nombre = nombre;
        r.corto = corto;
        r.familia = familia;
        r.pvp = pvp;
        r.iva = 10;
        r.imagen = imagen;
        r.emblema = emblema;
        r.tinte = tinte;
        return r;
    };
    // Each decorator takes the article by value, sets one field and returns the copy, so they nest
    // in any order, as in favorito(cocina(a(...)), 8).
    auto barras = [](Articulo r, const char* codigo) { r.codigoBarras = codigo; return r; };
    auto favorito = [](Articulo r, int orden) { r.favorito = orden; return r; };
    auto cocina = [](Articulo r) { r.cocina = true; return r; };
    auto conModificador = [](Articulo r) { r.modificador = true; return r; };
    auto alPeso = [](Articulo r) { r.pesaje = true; return r; };

    // The immediately invoked lambda fills the list once, on the first call; push order fixes
    // ORDEN within each family and the order the article rows are inserted in.
    static const std::vector<Articulo> v = [&] {
        std::vector<Articulo> l;
        // Cañas y vinos
        l.push_back(favorito(a("CV01", "Caña de cerveza", "Caña", "CV", 180, "Articulos\\Cana.bmp", E::Cerveza), 1));
        l.push_back(barras(a("CV02", "Tercio de cerveza", "Tercio", "CV", 260, "Articulos\\Tercio.bmp", E::Botellin),
                           "8412345000010"));
        l.push_back(a("CV03", "Jarra de cerveza 0,5 l", "Jarra", "CV", 350, "Articulos\\Jarra.bmp", E::Jarra));
        l.push_back(a("CV04", "Clara con limón", "Clara", "CV", 200, "Articulos\\Clara.bmp", E::Cerveza,
                      qRgb(0xf4, 0xd0, 0x3f)));
        // Favourite positions run 1 to 13 across the list but not in push order (TP10 is 9, TP02
        // is 10); ORDENFAV stores each number as given.
        l.push_back(favorito(
            a("CV05", "Tinto de verano", "Tinto de verano", "CV", 250, "Articulos\\TintoDeVerano.bmp", E::TintoVerano),
            2));
        l.push_back(a("CV06", "Copa de Rioja crianza", "Rioja crianza", "CV", 280, "Articulos\\CopaRioja.bmp", E::Vino));
        l.push_back(a("CV07", "Copa de Rueda verdejo", "Rueda verdejo", "CV", 250, "Articulos\\CopaRueda.bmp", E::Vino,
                      qRgb(0xf0, 0xe6, 0x8c)));
        {
            // The bottle is also sold by the glass: CV06 takes one of its six doses through
            // componentes, and its stock row counts the doses left in the open bottle.
            Articulo b = barras(a("CV08", "Botella de Rioja crianza para llevar", "Botella Rioja", "CV", 1400,
                                  "Articulos\\BotellaRioja.bmp", E::BotellaVino),
                                "8412345000027");
            b.iva = 21;  // goods taken away, not a service
            b.dosis = 6;
            l.push_back(b);
        }
        l.push_back(a("CV09", "Vermut de grifo", "Vermut", "CV", 250, "Articulos\\Vermut.bmp", E::Vermut));
        // Refrescos
        l.push_back(favorito(barras(a("RF01", "Agua mineral 50 cl", "Agua", "RF", 160, "Articulos\\Agua.bmp", E::Agua),
                                    "8412345000034"),
                             3));
        l.push_back(barras(a("RF02", "Agua con gas 50 cl", "Agua con gas", "RF", 180, "Articulos\\AguaConGas.bmp",
                             E::Agua, qRgb(0x4f, 0xc3, 0xf7)),
                           "8412345000041"));
        l.push_back(favorito(barras(a("RF03", "Refresco de cola", "Cola", "RF", 220, "Articulos\\Cola.bmp",
                                      E::Refresco, qRgb(0x3e, 0x27, 0x23)),
                                    "8412345000058"),
                             4));
        l.push_back(barras(a("RF04", "Refresco de naranja", "Naranja", "RF", 220, "Articulos\\Naranja.bmp", E::Refresco,
                             qRgb(0xff, 0x98, 0x00)),
                           "8412345000065"));
        l.push_back(barras(a("RF05", "Tónica", "Tónica", "RF", 220, "Articulos\\Tonica.bmp", E::Refresco,
                             qRgb(0xe3, 0xf2, 0xfd)),
                           "8412345000072"));
        l.push_back(a("RF06", "Zumo de naranja natural", "Zumo natural", "RF", 300, "Articulos\\Zumo.bmp", E::Zumo));
        // Cafés
        l.push_back(favorito(a("CF01", "Café solo", "Café solo", "CF", 130, "Articulos\\CafeSolo.bmp", E::Cafe), 5));
        l.push_back(favorito(a("CF02", "Café cortado", "Cortado", "CF", 140, "Articulos\\Cortado.bmp", E::Cafe,
                               qRgb(0x8d, 0x5b, 0x3c)),
                             6));
        l.push_back(favorito(
            a("CF03", "Café con leche", "Café con leche", "CF", 160, "Articulos\\CafeConLeche.bmp", E::CafeConLeche), 7));
        l.push_back(a("CF04", "Café descafeinado", "Descafeinado", "CF", 160, "Articulos\\Descafeinado.bmp", E::Cafe));
        l.push_back(a("CF05", "Carajillo", "Carajillo", "CF", 220, "Articulos\\Carajillo.bmp", E::Cafe,
                      qRgb(0x5d, 0x40, 0x37)));
        l.push_back(a("CF06", "Infusión", "Infusión", "CF", 150, "Articulos\\Infusion.bmp", E::Infusion));
        l.push_back(a("CF07", "Cacao con leche", "Cacao", "CF", 180, "Articulos\\Cacao.bmp", E::CafeConLeche,
                      qRgb(0x79, 0x55, 0x48)));
        l.push_back(a("CF08", "Churros con chocolate", "Churros", "CF", 450, "Articulos\\Churros.bmp", E::Churros));
        // Tapas
        l.push_back(favorito(cocina(a("TP01", "Pincho de tortilla de patatas", "Pincho tortilla", "TP", 250,
                                      "Articulos\\Tortilla.bmp", E::Tortilla)),
                             8));
        l.push_back(favorito(cocina(a("TP02", "Croquetas caseras de jamón (ración)", "Croquetas", "TP", 850,
                                      "Articulos\\Croquetas.bmp", E::Croquetas)),
                             10));
        l.push_back(cocina(a("TP03", "Patatas bravas", "Bravas", "TP", 600, "Articulos\\Bravas.bmp", E::Bravas)));
        l.push_back(cocina(
            a("TP04", "Calamares a la romana", "Calamares", "TP", 1050, "Articulos\\Calamares.bmp", E::Calamares)));
        // A weighed article: pvp is the price per kilogram, so the rate prices and net prices
        // derived from it are per kilogram too.
        l.push_back(alPeso(a("TP05", "Jamón ibérico de bellota al corte (kg)", "Jamón (kg)", "TP", 9500,
                             "Articulos\\Jamon.bmp", E::Jamon)));
        l.push_back(alPeso(
            a("TP06", "Queso manchego curado al corte (kg)", "Queso (kg)", "TP", 3600, "Articulos\\Queso.bmp", E::Queso)));
        l.push_back(
            cocina(a("TP07", "Pimientos de Padrón", "Padrón", "TP", 700, "Articulos\\Padron.bmp", E::Pimientos)));
        l.push_back(cocina(
            a("TP08", "Ensaladilla rusa", "Ensaladilla", "TP", 650, "Articulos\\Ensaladilla.bmp", E::Ensaladilla)));
        l.push_back(
            a("TP09", "Boquerones en vinagre", "Boquerones", "TP", 750, "Articulos\\Boquerones.bmp", E::Boquerones));
        // A combo with its own price; componentes lists the caña and the pincho it is made of,
        // which is what marks it COMPUESTO.
        l.push_back(favorito(cocina(a("TP10", "Caña y pincho de tortilla", "Caña + pincho", "TP", 350,
                                      "Articulos\\CanaYPincho.bmp", E::Tortilla, qRgb(0xff, 0xc1, 0x07))),
                             9));
        // Platos
        l.push_back(favorito(cocina(a("PL01", "Bocadillo de calamares", "Bocata calamares", "PL", 550,
                                      "Articulos\\BocadilloCalamares.bmp", E::Bocadillo)),
                             11));
        l.push_back(cocina(a("PL02", "Bocadillo de jamón serrano", "Bocata jamón", "PL", 500,
                             "Articulos\\BocadilloJamon.bmp", E::Bocadillo, qRgb(0xc6, 0x28, 0x28))));
        l.push_back(cocina(a("PL03", "Sándwich mixto", "Sándwich mixto", "PL", 400, "Articulos\\Mixto.bmp", E::Sandwich)));
        l.push_back(conModificador(cocina(a("PL04", "Filete de ternera con patatas", "Filete ternera", "PL", 1400,
                                            "Articulos\\Filete.bmp", E::Filete))));
        l.push_back(conModificador(cocina(
            a("PL05", "Entrecot de vaca a la brasa", "Entrecot", "PL", 1950, "Articulos\\Entrecot.bmp", E::Filete,
              qRgb(0x8e, 0x24, 0x1c)))));
        l.push_back(cocina(
            a("PL06", "Huevos rotos con jamón", "Huevos rotos", "PL", 1100, "Articulos\\HuevosRotos.bmp", E::Huevos)));
        l.push_back(favorito(
            cocina(a("PL07", "Menú del día", "Menú del día", "PL", 1350, "Articulos\\MenuDelDia.bmp", E::Menu)), 12));
        l.push_back(a("PL08", "Ración de pan", "Pan", "PL", 100, "Articulos\\Pan.bmp", E::Pan));
        // Postres
        l.push_back(a("PO01", "Flan casero", "Flan", "PO", 400, "Articulos\\Flan.bmp", E::Flan));
        l.push_back(
            favorito(a("PO02", "Tarta de queso", "Tarta de queso", "PO", 500, "Articulos\\TartaQueso.bmp", E::Tarta), 13));
        l.push_back(a("PO03", "Arroz con leche", "Arroz con leche", "PO", 400, "Articulos\\ArrozConLeche.bmp", E::Cuenco));
        l.push_back(
            conModificador(a("PO04", "Helado (dos bolas)", "Helado", "PO", 350, "Articulos\\Helado.bmp", E::Helado)));
        l.push_back(a("PO05", "Fruta del tiempo", "Fruta", "PO", 300, "Articulos\\Fruta.bmp", E::Fruta));
        return l;
    }();
    return v;
}

const std::vector<Componente>& componentes() {
    static const std::vector<Componente> c{
        {"CV06", "CV08", 1},  // a glass takes one dose of the bottle
        {"TP10", "CV01", 1}, {"TP10", "TP01", 1},
        {"PL07", "PL08", 1}, {"PL07", "RF01", 1}, {"PL07", "PO01", 1},
    };
    return c;
}

const std::vector<Modificador>& modificadores() {
    // Fields: family code, name, extra charge in cents with tax, and optionally the article whose
    // stock it draws on with the quantity; only Pan extra takes stock, one PL08.
    static const std::vector<Modificador> m{
        {"CV", "Con limón", 0},
        {"CV", "Con gaseosa", 0},
        {"CV", "Sin alcohol", 0},
        {"CV", "Muy fría", 0},
        {"RF", "Con hielo y limón", 0},
        {"RF", "Sin hielo", 0},
        {"RF", "Con pajita", 0},
        {"CF", "Leche desnatada", 0},
        {"CF", "Leche sin lactosa", 0},
        {"CF", "Leche de avena", 20},
        {"CF", "Con sacarina", 0},
        {"CF", "Muy caliente", 0},
        {"CF", "Con hielo", 0},
        {"TP", "Para compartir", 0},
        {"TP", "Sin cebolla", 0},
        {"TP", "Salsa aparte", 0},
        {"TP", "Picante", 0},
        {"PL", "Poco hecho", 0},
        {"PL", "Al punto", 0},
        {"PL", "Muy hecho", 0},
        {"PL", "Sin sal", 0},
        {"PL", "Guarnición de ensalada", 0},
        {"PL", "Huevo frito", 150},
        {"PL", "Pan extra", 100, "PL08", 1},
        {"PO", "Vainilla", 0},
        {"PO", "Chocolate", 0},
        {"PO", "Fresa", 0},
        {"PO", "Con nata", 50},
    };
    return m;
}

const std::vector<Existencias>& existencias() {
    // Fields: article, stock, minimum, maximum and doses left in the open bottle; the rows marked
    // below minimum hold less than their minimum. Only these articles get TIENE_STOCK and a
    // PV_STOCK row, and each article the demo buys from a supplier is listed here so its stock row
    // exists to be updated.
    static const std::vector<Existencias> e{
        {"CV02", 48, 24, 96},
        {"CV08", 5, 6, 24, 4},  // below minimum
        {"RF01", 60, 48, 144},
        {"RF02", 10, 24, 72},   // below minimum
        {"RF03", 36, 24, 96},
        {"RF04", 6, 12, 48},    // below minimum
        {"RF05", 18, 12, 48},
        {"PL08", 40, 20, 80},
        {"PO01", 4, 8, 24},     // below minimum
        {"PO02", 10, 4, 16},
    };
    return e;
}

const std::vector<Usuario>& usuarios() {
    // After the names come the profile, the terminal PIN and the back-office password in clear
    // (nullptr for none), the four terminal rights, four colours for the drawn portrait and the
    // long-hair flag. Only the first entry has a back-office password, so it alone becomes a
    // back-office user; the three entries without a profile have neither password.
    static const std::vector<Usuario> u{
        {"Antonio", "Antonio García López", "Administrador", nullptr, "admin", true, true, true, true,
         qRgb(0xbb, 0xde, 0xfb), qRgb(0x37, 0x47, 0x4f), qRgb(0x5d, 0x5d, 0x5d), qRgb(0xf1, 0xc2, 0x9b), false},
        {"Carmen", "Carmen Ruiz Ortega", "Encargado", "1234", nullptr, true, true, true, true,
         qRgb(0xf8, 0xbb, 0xd0), qRgb(0x88, 0x0e, 0x4f), qRgb(0x3e, 0x27, 0x23), qRgb(0xf3, 0xc9, 0xa8), true},
        {"Javi", "Javier Martín Sanz", "", nullptr, nullptr, false, false, false, false,
         qRgb(0xc8, 0xe6, 0xc9), qRgb(0x21, 0x21, 0x21), qRgb(0x21, 0x16, 0x10), qRgb(0xe0, 0xac, 0x82), false},
        {"Lucía", "Lucía Fernández Gil", "", nullptr, nullptr, false, false, false, false,
         qRgb(0xff, 0xe0, 0xb2), qRgb(0x21, 0x21, 0x21), qRgb(0xb2, 0x6b, 0x2a), qRgb(0xf6, 0xd0, 0xb1), true},
        {"Dani", "Daniel Romero Vidal", "", nullptr, nullptr, false, true, false, true,
         qRgb(0xd1, 0xc4, 0xe9), qRgb(0x21, 0x21, 0x21), qRgb(0x11, 0x11, 0x11), qRgb(0xc6, 0x8e, 0x64), false},
    };
    return u;
}

const std::vector<NivelEncargado>& nivelesEncargado() {
    // Levels here range from 0 to 3, while the administrator profile gets 3 on every screen; a
    // screen of pantallasAcceso missing from this list gives the manager 1, so listing one with 1
    // changes nothing.
    static const std::vector<NivelEncargado> n{
        {"frmUsuarios", 0},
        {"frmPantallas", 0},
        {"frmPerfiles", 0},
        {"frmAccesoPerfiles", 0},
        {"frmEstablecimientos", 1},
        {"frmCajas", 1},
        {"frmConfigFormaPago", 1},
        {"frmFormasPago", 1},
        {"frmImpuestos", 1},
        {"frmSeries", 1},
        {"frmFormatoTickets", 1},
        {"frmFormatoFacturas", 1},
        {"frmRemotas", 1},
        {"frmTiposVenta", 1},
        {"frmPaises", 1},
        {"frmAutonomias", 1},
        {"frmProvincias", 1},
        {"frmPoblaciones", 1},
        {"frmCodPostales", 1},
        {"frmBancos", 1},
        {"frmSucursales", 1},
        {"frmRelacionViajeros", 1},
        {"frmAlmacen", 1},
        {"frmLanzadorInformeCierre", 1},
        {"frmGrupos", 3},
        {"frmFamilias", 3},
        {"frmArticulos", 3},
        {"frmCompuestos", 3},
        {"frmModificadores", 3},
        {"frmDescuentos", 2},
        {"frmSuplementos", 2},
        {"frmSalas", 2},
        {"frmMesas", 2},
        {"frmRetiradas", 2},
        {"frmDotaciones", 2},
        {"frmMotivosDevolucion", 2},
        {"frmMotivosDotacion", 2},
        {"frmMotivosRetirada", 2},
        {"frmClientes", 3},
        {"frmProveedores", 3},
        {"frmUnidadesPedidos", 3},
        {"frmPedidosAproveedores", 3},
        {"frmAlbaranes", 3},
        {"frmGestionStocks", 3},
        {"frmLanzadorInformeProveedor", 3},
        {"frmLanzadorAlbaranes", 3},
    };
    return n;
}

const std::vector<Mesa>& mesas() {
    // Rooms: 1 the dining room (700 x 500), 2 the terrace (700 x 420); the
    // controls are 90 x 90.
    static const std::vector<Mesa> m{
        {"B1", "Barra 1", "Barra", 3, 1, 3, 30, 20},
        {"B2", "Barra 2", "Barra", 3, 1, 3, 140, 20},
        {"B3", "Barra 3", "Barra", 3, 1, 3, 250, 20},
        {"1", "Mesa 1 (ventana)", "Mesa2", 2, 1, 1, 30, 160},
        {"2", "Mesa 2 (ventana)", "Mesa2", 2, 1, 1, 30, 290},
        {"3", "Mesa 3", "Mesa4", 4, 1, 1, 170, 160},
        {"4", "Mesa 4", "Mesa4", 4, 1, 1, 170, 290},
        {"5", "Mesa 5", "Mesa4", 4, 1, 1, 310, 160},
        {"6", "Mesa 6", "Mesa4", 4, 1, 1, 310, 290},
        {"7", "Mesa 7 (familias)", "Mesa6", 6, 1, 1, 460, 160},
        {"8", "Mesa 8 (grupos)", "Mesa6", 6, 1, 1, 460, 290},
        {"T1", "Terraza 1", "Mesa2", 2, 2, 2, 30, 30},
        {"T2", "Terraza 2", "Mesa2", 2, 2, 2, 150, 30},
        {"T3", "Terraza 3", "Mesa4", 4, 2, 2, 270, 30},
        {"T4", "Terraza 4", "Mesa4", 4, 2, 2, 390, 30},
        {"T5", "Terraza 5", "Mesa4", 4, 2, 2, 30, 170},
        {"T6", "Terraza 6", "Mesa4", 4, 2, 2, 150, 170},
        {"T7", "Terraza 7 (sombra)", "Mesa6", 6, 2, 2, 270, 170},
        {"T8", "Terraza 8 (sombra)", "Mesa6", 6, 2, 2, 390, 170},
    };
    return m;
}

const std::vector<Tarifa>& tarifas() {
    // Position n - 1 is rate n: these names fill NOM_TARIFA1 to NOM_TARIFA5 and the glyphs T1 to
    // T5 in this order.
    static const std::vector<Tarifa> t{
        {"Salón", qRgb(0x15, 0x65, 0xc0)},
        {"Terraza", qRgb(0x2e, 0x7d, 0x32)},
        {"Barra", qRgb(0xb2, 0x6a, 0x00)},
        {"Happy hour", qRgb(0x8e, 0x24, 0xaa)},
        {"Empleados", qRgb(0x54, 0x6e, 0x7a)},
    };
    return t;
}

namespace {
// Nearest multiple of `paso` cents of pvp * porcentaje / 100, halves up.
int redondeo(int pvp, int porcentaje, int paso) {
    // Widened to 64 bits so a large price times the percentage cannot overflow int.
    const long long por = static_cast<long long>(pvp) * porcentaje;  // cents * 100
    return static_cast<int>((por + paso * 50LL) / (paso * 100LL) * paso);
}
}  // namespace

PreciosTarifa preciosTarifa(int pvp, bool happyHour) {
    // Ten percent more, held as cents × 10, then raised to the next 10 cents: pvp 180 gives 19800,
    // (19800 + 999) / 1000 = 20, × 10 = 200.
    const long long terraza = static_cast<long long>(pvp) * 110;
    const int t2 = static_cast<int>((terraza + 999) / 1000 * 10);
    const int barra = redondeo(pvp, 95, 5);
    // For pvp 180 in a happy-hour family this gives {180, 200, 170, 125, 90}; outside such a
    // family the fourth price is 170, the bar price.
    return {{pvp, t2, barra, happyHour ? redondeo(pvp, 70, 5) : barra, redondeo(pvp, 50, 5)}};
}

// Divides by 1 + iva/100 in units of 1/10000 euro and rounds: 180 cents at 10 % gives 1800000 /
// 110 ≈ 16363.6, rounded 16364, so 1.6364.
double precioNeto(int centimos, int iva) { return std::round(centimos * 10000.0 / (100 + iva)) / 10000.0; }

}  // namespace bd::demo
