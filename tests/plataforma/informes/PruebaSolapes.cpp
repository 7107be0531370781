// What the tests of the reports read on a page as it prints (soporte/PaginasInforme):
// texts over or against one another, and texts their box cuts.
#include "Textos.h"
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Report.h"
#include "soporte/PaginasInforme.h"

#include <gtest/gtest.h>

namespace {

using namespace plataforma::informes;

Element texto(const QString& t, const QRectF& caja, Align alineado = Align::Left) {
    Element e;
    e.kind = Element::Kind::Text;
    e.text = t;
    e.rect = caja;
    e.align = alineado;
    e.font = mapped(Font());
    return e;
}

TEST(Solapes, LoQueSeImprimeEncimaYLoQueSuRecuadroCorta) {
    const QString nombre = "Daniel Romero Vidal";
    const double ancho = textWidth(mapped(Font()), "Terraza");
    const struct {
        const char* caso;
        std::vector<Element> textos;
        QStringList dice;
    } casos[] = {
        {"lado a lado, a un milímetro", {texto("Terraza", {0, 0, 30, 5}), texto("Barra", {31, 0, 30, 5})}, {}},
        {"uno sobre otro",
         {texto(nombre, {0, 0, 60, 5}), texto("Terraza", {20, 0, 30, 5})},
         {"«Daniel Romero Vidal» / «Terraza»"}},
        {"juntos a menos de un milímetro",
         {texto("Terraza", {0, 0, ancho, 5}), texto("Barra", {ancho + 0.4, 0, 30, 5})},
         {"«Terraza» / «Barra»"}},
        {"en otra línea: no se tocan", {texto(nombre, {0, 0, 60, 5}), texto("Terraza", {20, 5, 30, 5})}, {}},
        // The renderer cuts what leaves the box: it does not reach the next one.
        {"más ancho que su recuadro",
         {texto(nombre, {0, 0, 20, 5}), texto("Terraza", {21, 0, 30, 5})},
         {"«Daniel Romero Vidal» no cabe en su recuadro"}},
        {"más ancho, a la derecha: cortado por la izquierda",
         {texto(nombre, {30, 0, 20, 5}, Align::Right), texto("Barra", {0, 0, 29, 5})},
         {"«Daniel Romero Vidal» no cabe en su recuadro"}},
        {"una línea bajo su recuadro",
         {texto("Uno\nDos", {0, 0, 30, 5}), texto("Tres", {0, 5, 30, 5})},
         {"«Uno\nDos» no cabe en su recuadro"}},
        {"una caja más baja que una línea la imprime entera", {texto("Terraza", {0, 0, 30, 3})}, {}},
        {"una caja sin ancho no corta",
         {texto(nombre, {0, 0, 0, 5}), texto("Terraza", {20, 0, 30, 5})},
         {"«Daniel Romero Vidal» / «Terraza»"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Page p;
        p.elements = c.textos;
        EXPECT_EQ(soporte::textosSolapados(p), c.dice);
    }

    // What the layout makes of the same texts: cut to their boxes, nothing to say.
    VectorSource filas({"NOMBRE", "CAJA"}, {{nombre, "Terraza"}, {"Uno\nDos", "Tres"}});
    Report r;
    r.setSource(&filas);
    r.detail().height = 5;
    r.detail().field("nombre", {0, 0, 20, 5}, "NOMBRE");
    r.detail().field("caja", {21, 0, 30, 5}, "CAJA");
    const Page pagina = r.layout().pages.at(0);
    EXPECT_EQ(soporte::textosSolapados(pagina), QStringList{});
}

}  // namespace
