<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>spacecurve</name>
    <message>
        <source>%1 at t = %2</source>
        <translation>%1 při t = %2</translation>
    </message>
    <message>
        <source>%1 cannot be read at all</source>
        <translation>%1 nelze vůbec přečíst</translation>
    </message>
    <message>
        <source>%1 from</source>
        <translation>%1 od</translation>
    </message>
    <message>
        <source>%1 has no %2: a curve needs x, y and z</source>
        <translation>%1 nemá %2: křivka potřebuje x, y i z</translation>
    </message>
    <message>
        <source>%1 is read as %2</source>
        <translation>%1 se čte jako %2</translation>
    </message>
    <message>
        <source>%1 names nothing here and is read as 1e-20</source>
        <translation>%1 zde nic neoznačuje a čte se jako 1e-20</translation>
    </message>
    <message>
        <source>%1 parameter %2</source>
        <translation>%1 parametr %2</translation>
    </message>
    <message>
        <source>%1 runs off to infinity near t = %2</source>
        <translation>%1 utíká do nekonečna poblíž t = %2</translation>
    </message>
    <message>
        <source>%1 to</source>
        <translation>%1 do</translation>
    </message>
    <message>
        <source>%1's colour %2 is none of the web's colour names nor #rrggbb</source>
        <translation>barva %2 křivky %1 není žádná z webových barev ani #rrggbb</translation>
    </message>
    <message>
        <source>%1, a step down</source>
        <translation>%1, o krok dolů</translation>
    </message>
    <message>
        <source>%1, a step up</source>
        <translation>%1, o krok nahoru</translation>
    </message>
    <message>
        <source>&amp;Add curve</source>
        <translation>&amp;Přidat křivku</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Úp&amp;ravy</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Zn&amp;ovu</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>Zn&amp;ovu: %1</translation>
    </message>
    <message>
        <source>&amp;Smooth picture</source>
        <translation>H&amp;ladký obrázek</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Zpět</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Zpět: %1</translation>
    </message>
    <message>
        <source>0 to a negative power divides by 0</source>
        <translation>0 na zápornou mocninu dělí nulou</translation>
    </message>
    <message>
        <source>A blank at position %1</source>
        <translation>Mezera na pozici %1</translation>
    </message>
    <message>
        <source>A character that means nothing in an expression</source>
        <translation>Znak, který ve výrazu nic neznamená</translation>
    </message>
    <message>
        <source>A function without its argument in parentheses</source>
        <translation>Funkce bez argumentu v závorkách</translation>
    </message>
    <message>
        <source>A point lies too far outside the picture for the screen</source>
        <translation>Bod leží příliš daleko mimo obrázek pro obrazovku</translation>
    </message>
    <message>
        <source>A power of a negative number with a fractional exponent</source>
        <translation>Mocnina záporného čísla s neceločíselným exponentem</translation>
    </message>
    <message>
        <source>A power or factorial beyond the range of a whole number</source>
        <translation>Mocnina nebo faktoriál mimo rozsah celého čísla</translation>
    </message>
    <message>
        <source>A value beyond the range of a double</source>
        <translation>Hodnota mimo rozsah typu double</translation>
    </message>
    <message>
        <source>Adaptive sampling</source>
        <translation>Adaptivní vzorkování</translation>
    </message>
    <message>
        <source>Add curve</source>
        <translation>Přidat křivku</translation>
    </message>
    <message>
        <source>An empty expression is read as 1e-20</source>
        <translation>Prázdný výraz se čte jako 1e-20</translation>
    </message>
    <message>
        <source>An operand is missing</source>
        <translation>Chybí operand</translation>
    </message>
    <message>
        <source>An operator is missing</source>
        <translation>Chybí operátor</translation>
    </message>
    <message>
        <source>Arc cosine of a number outside -1 to 1</source>
        <translation>Arkuskosinus čísla mimo -1 až 1</translation>
    </message>
    <message>
        <source>Arc sine of a number outside -1 to 1</source>
        <translation>Arkussinus čísla mimo -1 až 1</translation>
    </message>
    <message>
        <source>Blue: the curve&apos;s shadow on the floor, t from t1 up to 2π
Magenta: the shadow&apos;s arc from t1 up to the point t0 (t = 1 at first), with the green
radius to its end and the black line from there up to the curve
Red: the curve, t from t1 to t2

Drag: turn the view · Wheel: zoom · Home: fit the picture
F5, or Enter in a box of the panel: redraw
Ctrl+arrows: turn the view · +, −: zoom · F6: the next window
Left, Right: move the point t0 · Space: play it or pause it
Ctrl+C: copy the picture · Ctrl+E: export it · Right button: these commands</source>
        <translation>Modrá: stín křivky na podlaze, t od t1 do 2π
Purpurová: oblouk stínu od t1 do bodu t0 (zpočátku t = 1), se zelenou
úsečkou k jeho konci a černou čarou odtud nahoru ke křivce
Červená: křivka, t od t1 do t2

Tažení: otočit pohled · Kolečko: zvětšit · Home: přizpůsobit obrázek
F5 nebo Enter v poli panelu: překreslit
Ctrl+šipky: otočit pohled · +, −: zvětšit, zmenšit · F6: další okno
Vlevo, Vpravo: posunout bod t0 · Mezerník: spustit nebo zastavit jeho pohyb
Ctrl+C: kopírovat obrázek · Ctrl+E: exportovat jej · Pravé tlačítko: tyto příkazy</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>its ending is none of .png, .svg, .pdf, .tex</source>
        <translation>jeho přípona není .png, .svg, .pdf ani .tex</translation>
    </message>
    <message>
        <source>Nothing was drawn to save:
%1</source>
        <translation>Nic nebylo nakresleno, není co uložit:
%1</translation>
    </message>
    <message>
        <source>Cannot save the picture to %1:
%2</source>
        <translation>Obrázek nelze uložit do %1:
%2</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Změny</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Barva</translation>
    </message>
    <message>
        <source>Colour of curve %1</source>
        <translation>Barva křivky %1</translation>
    </message>
    <message>
        <source>Copy	Ctrl+C</source>
        <translation>Kopírovat	Ctrl+C</translation>
    </message>
    <message>
        <source>Curve %1: %2</source>
        <translation>Křivka %1: %2</translation>
    </message>
    <message>
        <source>Direction arrows</source>
        <translation>Šipky směru</translation>
    </message>
    <message>
        <source>Division by a number not further than 1e-12 from 0</source>
        <translation>Dělení číslem, které není dál než 1e-12 od 0</translation>
    </message>
    <message>
        <source>Drawing the frames of %1</source>
        <translation>Kreslí se snímky souboru %1</translation>
    </message>
    <message>
        <source>Empty parentheses</source>
        <translation>Prázdné závorky</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Famil&amp;y of curves</source>
        <translation>&amp;Rodina křivek</translation>
    </message>
    <message>
        <source>Factorial of a number that is not a whole number from 1</source>
        <translation>Faktoriál čísla, které není celé číslo od 1</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Rodina</translation>
    </message>
    <message>
        <source>Family size</source>
        <translation>Velikost rodiny</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Přizpůsobení</translation>
    </message>
    <message>
        <source>Fit	Home</source>
        <translation>Přizpůsobit	Home</translation>
    </message>
    <message>
        <source>Horizontal angle</source>
        <translation>Vodorovný úhel</translation>
    </message>
    <message>
        <source>Labels and ticks</source>
        <translation>Popisky a značky</translation>
    </message>
    <message>
        <source>Logarithm of a number not greater than 1e-10</source>
        <translation>Logaritmus čísla, které není větší než 1e-10</translation>
    </message>
    <message>
        <source>Moving frame</source>
        <translation>Doprovodný trojhran</translation>
    </message>
    <message>
        <source>Not a whole number: read as %1</source>
        <translation>Není celé číslo: čte se jako %1</translation>
    </message>
    <message>
        <source>Osculating circle</source>
        <translation>Oskulační kružnice</translation>
    </message>
    <message>
        <source>PNG image, exact (*.png);;SVG image (*.svg);;PDF document (*.pdf)</source>
        <translation>Obrázek PNG, přesný (*.png);;Obrázek SVG (*.svg);;Dokument PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Parameter c</source>
        <translation>Parametr c</translation>
    </message>
    <message>
        <source>Parameter j</source>
        <translation>Parametr j</translation>
    </message>
    <message>
        <source>Parameter n</source>
        <translation>Parametr n</translation>
    </message>
    <message>
        <source>Parameter r</source>
        <translation>Parametr r</translation>
    </message>
    <message>
        <source>Parameter s</source>
        <translation>Parametr s</translation>
    </message>
    <message>
        <source>Parts of the curve may be off by more than a pixel: refinement stops at %1 samples</source>
        <translation>Části křivky se mohou odchylovat o více než pixel: zjemňování končí u %1 vzorků</translation>
    </message>
    <message>
        <source>Point t0</source>
        <translation>Bod t0</translation>
    </message>
    <message>
        <source>Read as %1</source>
        <translation>Čte se jako %1</translation>
    </message>
    <message>
        <source>Redraw	F5</source>
        <translation>Překreslit	F5</translation>
    </message>
    <message>
        <source>Remove curve</source>
        <translation>Odebrat křivku</translation>
    </message>
    <message>
        <source>Remove curve %1</source>
        <translation>Odebrat křivku %1</translation>
    </message>
    <message>
        <source>Save the picture</source>
        <translation>Uložit obrázek</translation>
    </message>
    <message>
        <source>Export picture…	Ctrl+E</source>
        <translation>Exportovat obrázek…	Ctrl+E</translation>
    </message>
    <message>
        <source>Scale x from</source>
        <translation>Měřítko x od</translation>
    </message>
    <message>
        <source>Scale x to</source>
        <translation>Měřítko x do</translation>
    </message>
    <message>
        <source>Scale y</source>
        <translation>Měřítko y</translation>
    </message>
    <message>
        <source>Show curve %1</source>
        <translation>Zobrazit křivku %1</translation>
    </message>
    <message>
        <source>Smooth picture</source>
        <translation>Hladký obrázek</translation>
    </message>
    <message>
        <source>Square root of a negative number</source>
        <translation>Odmocnina záporného čísla</translation>
    </message>
    <message>
        <source>Tangent where the cosine is 0</source>
        <translation>Tangens tam, kde je kosinus 0</translation>
    </message>
    <message>
        <source>The character %1 at position %2</source>
        <translation>Znak %1 na pozici %2</translation>
    </message>
    <message>
        <source>The expression is too long: more than 254 characters once function names are shortened</source>
        <translation>Výraz je příliš dlouhý: po zkrácení jmen funkcí má víc než 254 znaků</translation>
    </message>
    <message>
        <source>The family leaves out %1 = %2: %3</source>
        <translation>Rodina vynechává %1 = %2: %3</translation>
    </message>
    <message>
        <source>The number in curve %1&apos;s %2 box is beyond the range of a double</source>
        <translation>Číslo v poli %2 křivky %1 je mimo rozsah typu double</translation>
    </message>
    <message>
        <source>The number in the %1 box is beyond the range of a double</source>
        <translation>Číslo v poli %1 je mimo rozsah typu double</translation>
    </message>
    <message>
        <source>The parameter %1 sweeps its range</source>
        <translation>Parametr %1 projde svůj rozsah</translation>
    </message>
    <message>
        <source>Eight curves are the most a picture has: remove one to add another</source>
        <translation>Obrázek má nejvýše osm křivek: odeberte jednu, chcete-li přidat další</translation>
    </message>
    <message>
        <source>A family has %1 to %2 curves, not %3</source>
        <translation>Rodina má %1 až %2 křivek, ne %3</translation>
    </message>
    <message>
        <source>A tube&apos;s radius is 0 or more, not %1</source>
        <translation>Poloměr trubice je 0 nebo více, ne %1</translation>
    </message>
    <message>
        <source>The eye&apos;s distance is a number above 0, not %1</source>
        <translation>Vzdálenost oka je číslo větší než 0, ne %1</translation>
    </message>
    <message>
        <source>Perspective</source>
        <translation>Perspektiva</translation>
    </message>
    <message>
        <source>Eye&apos;s distance</source>
        <translation>Vzdálenost oka</translation>
    </message>
    <message>
        <source>Tube radius</source>
        <translation>Poloměr trubice</translation>
    </message>
    <message>
        <source>tube radius</source>
        <translation>poloměr trubice</translation>
    </message>
    <message>
        <source>T&amp;ube</source>
        <translation>Tr&amp;ubice</translation>
    </message>
    <message>
        <source>Perspecti&amp;ve</source>
        <translation>P&amp;erspektiva</translation>
    </message>
    <message>
        <source>The parameter n takes a whole number from %1 to %2, not %3</source>
        <translation>Parametr n je celé číslo od %1 do %2, ne %3</translation>
    </message>
    <message>
        <source>The parentheses do not pair up</source>
        <translation>Závorky netvoří páry</translation>
    </message>
    <message>
        <source>The picture window is too small or too large to scale</source>
        <translation>Okno obrázku je pro měřítko příliš malé nebo příliš velké</translation>
    </message>
    <message>
        <source>The picture&apos;s x range is empty (x1 = x2)</source>
        <translation>Rozsah obrázku v x je prázdný (x1 = x2)</translation>
    </message>
    <message>
        <source>The picture&apos;s y range is empty (y1 = y2)</source>
        <translation>Rozsah obrázku v y je prázdný (y1 = y2)</translation>
    </message>
    <message>
        <source>The point runs from t1 to t2: with t2 not above t1 it has nowhere to go.</source>
        <translation>Bod běží od t1 do t2: když t2 není větší než t1, nemá kam jít.</translation>
    </message>
    <message>
        <source>The view cannot be built at these angles</source>
        <translation>Pohled nelze pro tyto úhly sestrojit</translation>
    </message>
    <message>
        <source>There is no earlier session to open: the panel starts as it does the first time.</source>
        <translation>Žádné dřívější sezení k otevření: panel začíná jako poprvé.</translation>
    </message>
    <message>
        <source>Turn the view</source>
        <translation>Otočení pohledu</translation>
    </message>
    <message>
        <source>Vertical angle</source>
        <translation>Svislý úhel</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zvětšení</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(žádné)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Soubor</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Otevřít…</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>Otevřít &amp;nedávné</translation>
    </message>
    <message>
        <source>&amp;Examples</source>
        <translation>&amp;Příklady</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Uložit</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>Uložit &amp;jako…</translation>
    </message>
    <message>
        <source>Export pic&amp;ture…</source>
        <translation>&amp;Exportovat obrázek…</translation>
    </message>
    <message>
        <source>Reopen &amp;last session</source>
        <translation>Obnovit poslední &amp;sezení</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Konec</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Zobrazení</translation>
    </message>
    <message>
        <source>&amp;Redraw</source>
        <translation>&amp;Překreslit</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>Př&amp;izpůsobit</translation>
    </message>
    <message>
        <source>&amp;Copy picture</source>
        <translation>&amp;Kopírovat obrázek</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Nápověda</translation>
    </message>
    <message>
        <source>&amp;Curve files</source>
        <translation>&amp;Soubory křivek</translation>
    </message>
    <message>
        <source>A curve file is text: its first line is &quot;spacecurve 1&quot;, then one line &quot;name = value&quot; for each box (x, y, z, t1, t2, x1, x2, y1, alpha, beta), for what the View menu, the point, the parameters and the further curves set (by the names of spacecurve-render&apos;s options: t0, adaptive, r, x.2, …) and a title and a note. See spacecurve(1).</source>
        <translation>Soubor křivky je text: jeho první řádek je &quot;spacecurve 1&quot;, pak jeden řádek &quot;název = hodnota&quot; pro každé pole (x, y, z, t1, t2, x1, x2, y1, alpha, beta), pro to, co nastavuje nabídka Zobrazení, bod, parametry a další křivky (podle názvů voleb spacecurve-render: t0, adaptive, r, x.2, …), a název a poznámka (title, note). Viz spacecurve(1).</translation>
    </message>
    <message>
        <source>a fractional power of 0</source>
        <translation>neceločíselná mocnina nuly</translation>
    </message>
    <message>
        <source>bottom end of the picture</source>
        <translation>dolní okraj obrázku</translation>
    </message>
    <message>
        <source>c from</source>
        <translation>c od</translation>
    </message>
    <message>
        <source>c to</source>
        <translation>c do</translation>
    </message>
    <message>
        <source>colour</source>
        <translation>barva</translation>
    </message>
    <message>
        <source>curve %1</source>
        <translation>křivka %1</translation>
    </message>
    <message>
        <source>curve %1, %2</source>
        <translation>křivka %1, %2</translation>
    </message>
    <message>
        <source>curve %1, %2 = at t = %3</source>
        <translation>křivka %1, %2 = při t = %3</translation>
    </message>
    <message>
        <source>curve %1, %2 = cannot be read at all</source>
        <translation>křivka %1, %2 = nelze vůbec přečíst</translation>
    </message>
    <message>
        <source>curve %1, %2 is undefined at t = %3</source>
        <translation>křivka %1, %2 není definováno v t = %3</translation>
    </message>
    <message>
        <source>curve %1, %2 is undefined for t from %3 to %4</source>
        <translation>křivka %1, %2 není definováno pro t od %3 do %4</translation>
    </message>
    <message>
        <source>curve %1, %2 runs off to infinity near t = %3</source>
        <translation>křivka %1, %2 utíká do nekonečna poblíž t = %3</translation>
    </message>
    <message>
        <source>curve %1: x of t = %2, y of t = %3, z of t = %4</source>
        <translation>křivka %1: x v závislosti na t = %2, y v závislosti na t = %3, z v závislosti na t = %4</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>skrytí</translation>
    </message>
    <message>
        <source>horizontal angle</source>
        <translation>vodorovný úhel</translation>
    </message>
    <message>
        <source>horizontal angle %1°, vertical angle %2°</source>
        <translation>vodorovný úhel %1°, svislý úhel %2°</translation>
    </message>
    <message>
        <source>j from</source>
        <translation>j od</translation>
    </message>
    <message>
        <source>j to</source>
        <translation>j do</translation>
    </message>
    <message>
        <source>left end of the picture</source>
        <translation>levý okraj obrázku</translation>
    </message>
    <message>
        <source>n from</source>
        <translation>n od</translation>
    </message>
    <message>
        <source>n to</source>
        <translation>n do</translation>
    </message>
    <message>
        <source>parameter %1</source>
        <translation>parametr %1</translation>
    </message>
    <message>
        <source>picture of the curve</source>
        <translation>obrázek křivky</translation>
    </message>
    <message>
        <source>r from</source>
        <translation>r od</translation>
    </message>
    <message>
        <source>r to</source>
        <translation>r do</translation>
    </message>
    <message>
        <source>right end of the picture</source>
        <translation>pravý okraj obrázku</translation>
    </message>
    <message>
        <source>s from</source>
        <translation>s od</translation>
    </message>
    <message>
        <source>s to</source>
        <translation>s do</translation>
    </message>
    <message>
        <source>seconds a lap takes</source>
        <translation>sekundy na jedno oběhnutí</translation>
    </message>
    <message>
        <source>seconds a sweep of %1 takes</source>
        <translation>sekundy na jeden průchod %1</translation>
    </message>
    <message>
        <source>t from</source>
        <translation>t od</translation>
    </message>
    <message>
        <source>t to</source>
        <translation>t do</translation>
    </message>
    <message>
        <source>t0</source>
        <translation>t0</translation>
    </message>
    <message>
        <source>t0, the moving point</source>
        <translation>t0, pohyblivý bod</translation>
    </message>
    <message>
        <source>top end of the picture (follows the others)</source>
        <translation>horní okraj obrázku (řídí se ostatními)</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>nedefinováno</translation>
    </message>
    <message>
        <source>undefined: %1</source>
        <translation>nedefinováno: %1</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>neznámo</translation>
    </message>
    <message>
        <source>untitled</source>
        <translation>bez názvu</translation>
    </message>
    <message>
        <source>The curve has changes that are not saved. Save them first?</source>
        <translation>Křivka má neuložené změny. Uložit je nejprve?</translation>
    </message>
    <message>
        <source>Open a curve</source>
        <translation>Otevřít křivku</translation>
    </message>
    <message>
        <source>Curve file (*.curve)</source>
        <translation>Soubor křivky (*.curve)</translation>
    </message>
    <message>
        <source>Cannot open the curve:
%1</source>
        <translation>Křivku nelze otevřít:
%1</translation>
    </message>
    <message>
        <source>Cannot save the curve to %1:
%2</source>
        <translation>Křivku nelze uložit do %1:
%2</translation>
    </message>
    <message>
        <source>Save the curve</source>
        <translation>Uložit křivku</translation>
    </message>
    <message>
        <source>&amp;Adaptive sampling</source>
        <translation>&amp;Adaptivní vzorkování</translation>
    </message>
    <message>
        <source>%1 is undefined at t = %2</source>
        <translation>%1 není definováno v t = %2</translation>
    </message>
    <message>
        <source>%1 is undefined for t from %2 to %3</source>
        <translation>%1 není definováno pro t od %2 do %3</translation>
    </message>
    <message>
        <source>The floor shadow is left out: it is undefined up to 2π</source>
        <translation>Stín na podlaze je vynechán: není definován až do 2π</translation>
    </message>
    <message>
        <source>The arc is left out: it is undefined up to t = %1</source>
        <translation>Oblouk je vynechán: není definován až do t = %1</translation>
    </message>
    <message>
        <source>The guide line is left out: the curve is undefined where the arc ends</source>
        <translation>Vodicí čára je vynechána: křivka není definována tam, kde oblouk končí</translation>
    </message>
    <message>
        <source>The radius and the guide line are left out: the curve is undefined where the arc ends</source>
        <translation>Úsečka a vodicí čára jsou vynechány: křivka není definována tam, kde oblouk končí</translation>
    </message>
    <message>
        <source>The curve is left out: it is undefined from t1 to t2</source>
        <translation>Křivka je vynechána: není definována od t1 do t2</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 v %2</translation>
    </message>
    <message>
        <source>%1 has no derivative here: %2</source>
        <translation>%1 zde nemá derivaci: %2</translation>
    </message>
    <message>
        <source>%1 is undefined at t = %2: %3</source>
        <translation>%1 není definováno v t = %2: %3</translation>
    </message>
    <message>
        <source>&amp;Moving frame (T, N, B)</source>
        <translation>&amp;Doprovodný trojhran (T, N, B)</translation>
    </message>
    <message>
        <source>&amp;Osculating circle</source>
        <translation>&amp;Oskulační kružnice</translation>
    </message>
    <message>
        <source>&amp;Play or pause the point</source>
        <translation>&amp;Spustit nebo zastavit bod</translation>
    </message>
    <message>
        <source>Copy numbers</source>
        <translation>Kopírovat čísla</translation>
    </message>
    <message>
        <source>Lap (s)</source>
        <translation>Oběh (s)</translation>
    </message>
    <message>
        <source>No numbers: %1</source>
        <translation>Žádná čísla: %1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Zastavit</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Spustit</translation>
    </message>
    <message>
        <source>Point &amp;back</source>
        <translation>Bod &amp;zpět</translation>
    </message>
    <message>
        <source>Point for&amp;ward</source>
        <translation>Bod &amp;vpřed</translation>
    </message>
    <message>
        <source>a derivative is beyond the range of a double</source>
        <translation>derivace je mimo rozsah čísla double</translation>
    </message>
    <message>
        <source>a power of %1 whose exponent depends on t</source>
        <translation>mocnina čísla %1, jejíž exponent závisí na t</translation>
    </message>
    <message>
        <source>arc length s</source>
        <translation>délka oblouku s</translation>
    </message>
    <message>
        <source>binormal B</source>
        <translation>binormála B</translation>
    </message>
    <message>
        <source>curvature κ</source>
        <translation>křivost κ</translation>
    </message>
    <message>
        <source>normal N</source>
        <translation>hlavní normála N</translation>
    </message>
    <message>
        <source>point</source>
        <translation>bod</translation>
    </message>
    <message>
        <source>speed |r′|</source>
        <translation>rychlost |r′|</translation>
    </message>
    <message>
        <source>tangent T</source>
        <translation>tečna T</translation>
    </message>
    <message>
        <source>the curve does not bend here (r′ × r″ = 0)</source>
        <translation>křivka se zde neohýbá (r′ × r″ = 0)</translation>
    </message>
    <message>
        <source>the curve stops here (r′ = 0)</source>
        <translation>křivka se zde zastavuje (r′ = 0)</translation>
    </message>
    <message>
        <source>torsion τ</source>
        <translation>torze τ</translation>
    </message>
    <message>
        <source>Export a&amp;nimation…</source>
        <translation>Exportovat &amp;animaci…</translation>
    </message>
    <message>
        <source>Export animation</source>
        <translation>Exportovat animaci</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Pohyb</translation>
    </message>
    <message>
        <source>The view turns once around</source>
        <translation>Pohled se jednou otočí dokola</translation>
    </message>
    <message>
        <source>The point runs from t1 to t2</source>
        <translation>Bod proběhne od t1 do t2</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Snímky</translation>
    </message>
    <message>
        <source>Delay between frames (ms)</source>
        <translation>Prodleva mezi snímky (ms)</translation>
    </message>
    <message>
        <source>GIF animation (*.gif)</source>
        <translation>Animace GIF (*.gif)</translation>
    </message>
    <message>
        <source>WebM video (*.webm)</source>
        <translation>Video WebM (*.webm)</translation>
    </message>
    <message>
        <source>MP4 video (*.mp4)</source>
        <translation>Video MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>its ending is none of .gif, .webm, .mp4</source>
        <translation>jeho přípona není .gif, .webm ani .mp4</translation>
    </message>
    <message>
        <source>this build of spacecurve has no video: it was made without FFmpeg&apos;s libraries</source>
        <translation>toto sestavení programu spacecurve neumí video: bylo sestaveno bez knihoven FFmpeg</translation>
    </message>
    <message>
        <source>TikZ picture for LaTeX (*.tex)</source>
        <translation>Obrázek TikZ pro LaTeX (*.tex)</translation>
    </message>
    <message>
        <source>Cannot export the animation to %1:
%2</source>
        <translation>Animaci nelze exportovat do %1:
%2</translation>
    </message>
    <message>
        <source>&amp;Labels and ticks</source>
        <translation>Popisk&amp;y a značky</translation>
    </message>
    <message>
        <source>Colour by &amp;t</source>
        <translation>Barva podle &amp;t</translation>
    </message>
    <message>
        <source>Colour by &amp;depth</source>
        <translation>Barva podle &amp;hloubky</translation>
    </message>
    <message>
        <source>Dir&amp;ection arrows</source>
        <translation>Šipky s&amp;měru</translation>
    </message>
    <message>
        <source>near</source>
        <translation>blízko</translation>
    </message>
    <message>
        <source>far</source>
        <translation>daleko</translation>
    </message>
    <message>
        <source>value of parameter %1</source>
        <translation>hodnota parametru %1</translation>
    </message>
    <message>
        <source>vertical angle</source>
        <translation>svislý úhel</translation>
    </message>
    <message>
        <source>x of t</source>
        <translation>x v závislosti na t</translation>
    </message>
    <message>
        <source>x of t = %1, y of t = %2, z of t = %3; t from %4 to %5</source>
        <translation>x v závislosti na t = %1, y v závislosti na t = %2, z v závislosti na t = %3; t od %4 do %5</translation>
    </message>
    <message>
        <source>x(t)</source>
        <translation>x(t)</translation>
    </message>
    <message>
        <source>y of t</source>
        <translation>y v závislosti na t</translation>
    </message>
    <message>
        <source>y(t)</source>
        <translation>y(t)</translation>
    </message>
    <message>
        <source>z of t</source>
        <translation>z v závislosti na t</translation>
    </message>
    <message>
        <source>z(t)</source>
        <translation>z(t)</translation>
    </message>
    <message>
        <source>Export &amp;mesh…</source>
        <translation>Exportovat &amp;model pro 3D tisk…</translation>
    </message>
    <message>
        <source>Export mesh</source>
        <translation>Exportovat model pro 3D tisk</translation>
    </message>
    <message>
        <source>STL mesh, binary (*.stl);;OBJ mesh with colours (*.obj);;PLY mesh with colours (*.ply)</source>
        <translation>Model STL, binární (*.stl);;Model OBJ s barvami (*.obj);;Model PLY s barvami (*.ply)</translation>
    </message>
    <message>
        <source>Cannot export the mesh to %1:
%2</source>
        <translation>Model nelze exportovat do %1:
%2</translation>
    </message>
    <message>
        <source>its ending is none of .stl, .obj, .ply</source>
        <translation>jeho přípona není .stl, .obj ani .ply</translation>
    </message>
    <message>
        <source>No curve is defined anywhere from t1 to t2: there is no tube to make</source>
        <translation>Žádná křivka není mezi t1 a t2 nikde definována: není z čeho udělat trubici</translation>
    </message>
    <message>
        <source>%1 turns too finely for its tube to follow it within 1 % of the radius everywhere</source>
        <translation>%1 se stáčí příliš jemně, než aby ji trubice všude sledovala s odchylkou do 1 % poloměru</translation>
    </message>
    <message>
        <source>Curve %1 left out: %2</source>
        <translation>Křivka %1 vynechána: %2</translation>
    </message>
    <message>
        <source>Open &amp;points…</source>
        <translation>Otevřít &amp;body…</translation>
    </message>
    <message>
        <source>Open a table of points</source>
        <translation>Otevřít tabulku bodů</translation>
    </message>
    <message>
        <source>Table of points (*.csv *.tsv *.txt);;Any file (*)</source>
        <translation>Tabulka bodů (*.csv *.tsv *.txt);;Jakýkoli soubor (*)</translation>
    </message>
    <message>
        <source>Cannot open the points:
%1</source>
        <translation>Body nelze otevřít:
%1</translation>
    </message>
    <message>
        <source>Curve %1 from points</source>
        <translation>Křivka %1 z bodů</translation>
    </message>
    <message>
        <source>from %1 points</source>
        <translation>z %1 bodů</translation>
    </message>
    <message>
        <source>Open points</source>
        <translation>Otevření bodů</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Body</translation>
    </message>
    <message>
        <source>points</source>
        <translation>body</translation>
    </message>
    <message>
        <source>C&amp;urve from the expressions</source>
        <translation>Křivka z &amp;výrazů</translation>
    </message>
    <message>
        <source>Curve from the expressions</source>
        <translation>Křivka z výrazů</translation>
    </message>
    <message>
        <source>C&amp;hart</source>
        <translation>&amp;Graf</translation>
    </message>
    <message>
        <source>&amp;Curvature</source>
        <translation>&amp;Křivost</translation>
    </message>
    <message>
        <source>&amp;Torsion</source>
        <translation>&amp;Torze</translation>
    </message>
    <message>
        <source>&amp;Speed</source>
        <translation>&amp;Rychlost</translation>
    </message>
    <message>
        <source>Against &amp;arc length</source>
        <translation>Podle &amp;délky oblouku</translation>
    </message>
    <message>
        <source>A click or a drag moves the point there</source>
        <translation>Kliknutím nebo tažením se sem přesune bod</translation>
    </message>
    <message>
        <source>chart along the curve; a click moves the point there</source>
        <translation>graf podél křivky; kliknutím se sem přesune bod</translation>
    </message>
    <message>
        <source>total curvature ∫κ ds</source>
        <translation>celková křivost ∫κ ds</translation>
    </message>
    <message>
        <source>total torsion ∫τ ds</source>
        <translation>celková torze ∫τ ds</translation>
    </message>
    <message>
        <source>above 4π, so it could be knotted</source>
        <translation>víc než 4π, takže může být zauzlená</translation>
    </message>
    <message>
        <source>at most 4π, so it is not knotted</source>
        <translation>nejvýš 4π, takže zauzlená není</translation>
    </message>
    <message>
        <source>too near 4π to tell</source>
        <translation>příliš blízko 4π, nelze rozhodnout</translation>
    </message>
    <message>
        <source>Closed: a closed curve turns by 2π at least (Fenchel), by more than 4π only when knotted (Fáry–Milnor).</source>
        <translation>Uzavřená: uzavřená křivka se otočí nejméně o 2π (Fenchel), o víc než 4π jen tehdy, je-li zauzlená (Fáry–Milnor).</translation>
    </message>
    <message>
        <source>This one: %1.</source>
        <translation>Tato: %1.</translation>
    </message>
    <message>
        <source>No totals: %1</source>
        <translation>Celkové hodnoty nelze spočítat: %1</translation>
    </message>
    <message>
        <source>Special poi&amp;nts</source>
        <translation>Význač&amp;né body</translation>
    </message>
    <message>
        <source>Stationary point</source>
        <translation>Stacionární bod</translation>
    </message>
    <message>
        <source>Inflection</source>
        <translation>Inflexní bod</translation>
    </message>
    <message>
        <source>Zero torsion</source>
        <translation>Nulová torze</translation>
    </message>
    <message>
        <source>Vertex</source>
        <translation>Vrchol</translation>
    </message>
    <message>
        <source>Curvature maximum</source>
        <translation>Maximum křivosti</translation>
    </message>
    <message>
        <source>Curvature minimum</source>
        <translation>Minimum křivosti</translation>
    </message>
    <message>
        <source>Torsion maximum</source>
        <translation>Maximum torze</translation>
    </message>
    <message>
        <source>Torsion minimum</source>
        <translation>Minimum torze</translation>
    </message>
    <message>
        <source>Crossing</source>
        <translation>Křížení</translation>
    </message>
    <message>
        <source>Unresolved</source>
        <translation>Nerozhodnuto</translation>
    </message>
    <message>
        <source>Constant curvature</source>
        <translation>Stálá křivost</translation>
    </message>
    <message>
        <source>Constant torsion</source>
        <translation>Stálá torze</translation>
    </message>
    <message>
        <source>t = %1 over t = %2</source>
        <translation>t = %1 nad t = %2</translation>
    </message>
    <message>
        <source>t = %1 under t = %2</source>
        <translation>t = %1 pod t = %2</translation>
    </message>
    <message>
        <source>t from %1 to %2</source>
        <translation>t od %1 do %2</translation>
    </message>
    <message>
        <source>%1 from t = %2 to %3</source>
        <translation>%1 od t = %2 do %3</translation>
    </message>
    <message>
        <source>the special points</source>
        <translation>význačné body</translation>
    </message>
    <message>
        <source>No curve made from the curve is called %1</source>
        <translation>Žádná křivka odvozená z křivky se nejmenuje %1</translation>
    </message>
    <message>
        <source>The %1 breaks near t = %2: it jumps or runs off to infinity</source>
        <translation>Křivka „%1“ se láme poblíž t = %2: skáče nebo utíká do nekonečna</translation>
    </message>
    <message>
        <source>The %1 is undefined at t = %2: %3</source>
        <translation>Křivka „%1“ není definována při t = %2: %3</translation>
    </message>
    <message>
        <source>The %1 is undefined for t from %2 to %3: %4</source>
        <translation>Křivka „%1“ není definována pro t od %2 do %3: %4</translation>
    </message>
    <message>
        <source>binormal indicatrix</source>
        <translation>binormálová indikatrix</translation>
    </message>
    <message>
        <source>centre of curvature</source>
        <translation>střed křivosti</translation>
    </message>
    <message>
        <source>evolute</source>
        <translation>evoluta</translation>
    </message>
    <message>
        <source>focal curve</source>
        <translation>ohnisková křivka</translation>
    </message>
    <message>
        <source>involute</source>
        <translation>evolventa</translation>
    </message>
    <message>
        <source>normal indicatrix</source>
        <translation>normálová indikatrix</translation>
    </message>
    <message>
        <source>osculating sphere's centre</source>
        <translation>střed oskulační sféry</translation>
    </message>
    <message>
        <source>osculating sphere's radius</source>
        <translation>poloměr oskulační sféry</translation>
    </message>
    <message>
        <source>tangent indicatrix</source>
        <translation>tečná indikatrix</translation>
    </message>
    <message>
        <source>the curve does not twist here (τ = 0)</source>
        <translation>křivka se zde nekroutí (τ = 0)</translation>
    </message>
    <message>
        <source>Osculatin&amp;g sphere</source>
        <translation>Oskulační s&amp;féra</translation>
    </message>
    <message>
        <source>Der&amp;ived curves</source>
        <translation>Odvozen&amp;é křivky</translation>
    </message>
    <message>
        <source>&amp;Evolute</source>
        <translation>&amp;Evoluta</translation>
    </message>
    <message>
        <source>&amp;Focal curve</source>
        <translation>&amp;Ohnisková křivka</translation>
    </message>
    <message>
        <source>&amp;Involute</source>
        <translation>Evo&amp;lventa</translation>
    </message>
    <message>
        <source>&amp;Tangent indicatrix</source>
        <translation>&amp;Tečná indikatrix</translation>
    </message>
    <message>
        <source>&amp;Normal indicatrix</source>
        <translation>&amp;Normálová indikatrix</translation>
    </message>
    <message>
        <source>&amp;Binormal indicatrix</source>
        <translation>&amp;Binormálová indikatrix</translation>
    </message>
    <message>
        <source>Derived curves</source>
        <translation>Odvozené křivky</translation>
    </message>
    <message>
        <source>Osculating sphere</source>
        <translation>Oskulační sféra</translation>
    </message>
    <message>
        <source>derived curves</source>
        <translation>odvozené křivky</translation>
    </message>
    <message>
        <source>%1 of curve %2</source>
        <translation>%1 křivky %2</translation>
    </message>
    <message>
        <source>Curves made from curve %1</source>
        <translation>Křivky odvozené z křivky %1</translation>
    </message>
</context>
</TS>
