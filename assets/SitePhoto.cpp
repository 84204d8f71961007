/*
 * Draws reproducible building-site scenes into an image and encodes them as JPEG. `draw` creates
 * one QRandomGenerator from the seed and hands it to every helper in a fixed order: sky and
 * ground, distant buildings, then the subject. Each helper's random draws therefore follow on from
 * the previous one, so the same seed, size and subject always give the same pixels, while
 * reordering the calls or adding a draw changes every later value. Painting ends before the sensor
 * noise is added, because `noise` writes straight into the pixel rows. `jpeg` encodes the finished
 * image into memory.
 */
#include "SitePhoto.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRandomGenerator>

namespace SitePhoto {

namespace {

// A four-sided patch of ground seen in perspective: its far edge from farLeft to farRight, its
// near edge from nearLeft to nearRight; (u, v) in [0, 1] runs across and towards the viewer.
struct Patch {
    QPointF farLeft, farRight, nearLeft, nearRight;

    // Interpolates along the far edge and along the near edge at the same u, then between those
    // two points by v. For example, at(0.5, 0.5) is the midpoint of the line joining the midpoints
    // of the far and near edges.
    QPointF at(qreal u, qreal v) const
    {
        const QPointF far = farLeft + (farRight - farLeft) * u;
        const QPointF near = nearLeft + (nearRight - nearLeft) * u;
        return far + (near - far) * v;
    }
    // The corners go round the patch in order (far left, far right, near right, near left), so the
    // polygon does not cross itself.
    QPolygonF outline() const { return QPolygonF({farLeft, farRight, nearRight, nearLeft}); }
};

// Takes two random draws in this order, one for the sky's hue and one for the ground's hue. The
// horizon is fixed at h / 2.
void skyAndGround(QPainter &p, int w, int h, QRandomGenerator &rng)
{
    QLinearGradient sky(0, 0, 0, h / 2);
    sky.setColorAt(0, QColor::fromHsv(200 + int(rng.bounded(30)), 120, 240));
    sky.setColorAt(1, QColor::fromHsv(210, 40, 250));
    p.fillRect(0, 0, w, h / 2, sky);
    QLinearGradient ground(0, h / 2, 0, h);
    ground.setColorAt(0, QColor::fromHsv(30 + int(rng.bounded(20)), 90, 160));
    ground.setColorAt(1, QColor::fromHsv(25, 120, 90));
    p.fillRect(0, h / 2, w, h / 2, ground);
}

// `count` buildings standing on the line h * 5 / 8, in colours of `saturation` and `value` ranges.
void buildings(QPainter &p, int w, int h, QRandomGenerator &rng, int count, int heightPart, int saturation, int value)
{
    for (int i = 0; i < count; ++i) {
        // At 800 x 600 with heightPart 3, a building is 26 to 125 pixels wide and 60 to 259 pixels
        // tall. Its top is 375 - bh, so every building stands on y = 375, which is h * 5 / 8.
        const int bw = w / 30 + int(rng.bounded(w / 8)), bh = h / 10 + int(rng.bounded(h / heightPart));
        // x may lie anywhere across the width, so a building can run past the right edge, where
        // the painter clips it.
        const int x = int(rng.bounded(w)), y = h / 2 + h / 8 - bh;
        p.fillRect(
            x, y, bw, bh,
            QColor::fromHsv(int(rng.bounded(360)), saturation + int(rng.bounded(80)), value + int(rng.bounded(140))));
        // Six dark window strips, each bw / 14 wide, placed every bw / 7 after a margin of bw / 8.
        // The last one ends at about 0.91 * bw, so all six fit inside the building.
        for (int k = 0; k < 6; ++k)
            p.fillRect(x + bw / 8 + k * bw / 7, y + bh / 5, bw / 14, bh / 6, QColor(40, 50, 70));
    }
}

// The noise of a phone's sensor, up to `amount` on each channel.
void noise(QImage &image, QRandomGenerator &rng, int amount)
{
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb values assumes 32-bit pixels, which is the format `draw` creates.
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One offset in [-amount, amount] is used for all three channels, so the noise shifts
            // brightness and leaves the hue alone. With amount 3, bounded(7) - 3 gives -3 to 3,
            // and qBound keeps each channel within 0-255.
            const int n = int(rng.bounded(2 * amount + 1)) - amount;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
        }
    }
}

// The school: a two-storey block of plaster with rows of windows and a tiled roof.
void school(QPainter &p, const QRectF &r, const QColor &plaster)
{
    p.fillRect(r, plaster);
    // The top 6% of the block is a darker band under the roof.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.06), plaster.darker(130));
    // A trapezoid 16% of the block's height tall. It overhangs each side by 2% of the width at the
    // eaves and narrows by 4% at the ridge.
    QPolygonF roof({QPointF(r.left() - r.width() * 0.02, r.top()), QPointF(r.right() + r.width() * 0.02, r.top()),
                    QPointF(r.right() - r.width() * 0.04, r.top() - r.height() * 0.16),
                    QPointF(r.left() + r.width() * 0.04, r.top() - r.height() * 0.16)});
    // The pen stays NoPen and the brush stays the roof colour after this call, so each caller sets
    // its own pen and brush before drawing more.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 70, 50));
    p.drawPolygon(roof);
    // The number of columns follows the block's aspect ratio, with at least 3. For the crane's
    // block at 800 x 600 (400 x 216): 400 / 60.48 is about 6.6, so 6 columns of 66.7 pixels each.
    const int columns = qMax(3, int(r.width() / (r.height() * 0.28)));
    const qreal cell = r.width() / columns;
    for (int floor = 0; floor < 2; ++floor) {
        for (int c = 0; c < columns; ++c) {
            // The two floors' windows start at 16% and 61% of the height. Each is 26% tall and 40%
            // of a cell wide, centred in the cell.
            const QRectF window(r.left() + c * cell + cell * 0.3, r.top() + r.height() * (0.16 + 0.45 * floor),
                                cell * 0.4, r.height() * 0.26);
            p.fillRect(window, QColor(235, 235, 225));
            // The dark pane is inset 10% from each side and 8% from the top and bottom, which
            // leaves a light frame.
            p.fillRect(window.adjusted(window.width() * 0.1, window.height() * 0.08, -window.width() * 0.1,
                                       -window.height() * 0.08),
                       QColor(60, 75, 95));
        }
    }
}

// A straight lattice between two chords: the chords, the cross pieces every `step` and a
// diagonal in each bay.
void lattice(QPainter &p, QPointF a1, QPointF a2, QPointF b1, QPointF b2, int bays)
{
    p.drawLine(a1, a2);
    p.drawLine(b1, b2);
    for (int i = 0; i <= bays; ++i) {
        // There are bays + 1 cross pieces, at t = 0, 1/bays, …, 1, so both ends of the lattice are
        // closed.
        const qreal t = qreal(i) / bays;
        const QPointF a = a1 + (a2 - a1) * t, b = b1 + (b2 - b1) * t;
        p.drawLine(a, b);
        if (i < bays) {
            const qreal u = qreal(i + 1) / bays;
            // Diagonals alternate direction to form a zigzag. With bays = 2, bay 0 runs from b at
            // t 0 to a at t 0.5, and bay 1 runs from a at t 0.5 to b at t 1.
            p.drawLine(i % 2 ? a : b, i % 2 ? b1 + (b2 - b1) * u : a1 + (a2 - a1) * u);
        }
    }
}

void crane(QPainter &p, int w, int h, QRandomGenerator &rng)
{
    school(p, QRectF(w * 0.04, h * 0.38, w * 0.5, h * 0.36), QColor(226, 196, 140));
    // The tower stands between 66% and 74% of the width. Its random draw comes before the hook's,
    // which keeps a seed's picture fixed.
    const qreal tower = w * (0.66 + rng.bounded(0.08)), width = w * 0.03, top = h * 0.13, base = h * 0.86;
    const QColor yellow(235, 185, 20);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(yellow, qMax(2.0, w / 320.0)));
    lattice(p, QPointF(tower, base), QPointF(tower, top), QPointF(tower + width, base), QPointF(tower + width, top),
            22);
    // The jib to the left and the counter-jib with its ballast to the right.
    const qreal jib = w * 0.08, counter = tower + width + w * 0.2, depth = width * 0.8;
    lattice(p, QPointF(jib, top), QPointF(tower, top), QPointF(jib, top + depth), QPointF(tower, top + depth), 24);
    lattice(p, QPointF(tower + width, top), QPointF(counter, top), QPointF(tower + width, top + depth),
            QPointF(counter, top + depth), 6);
    const QPointF apex(tower + width / 2, top - h * 0.08);
    p.drawLine(QPointF(tower, top), apex);
    p.drawLine(QPointF(tower + width, top), apex);
    // Thin grey lines from the apex to 30% along the jib and to the counter-jib's end.
    p.setPen(QPen(QColor(70, 70, 70), qMax(1.0, w / 700.0)));
    p.drawLine(apex, QPointF(jib + (tower - jib) * 0.3, top));
    p.drawLine(apex, QPointF(counter, top));
    // The ballast block hangs under the outer end of the counter-jib. The white box beside the
    // tower is the cab.
    p.fillRect(QRectF(counter - w * 0.06, top + depth, w * 0.05, h * 0.06), QColor(150, 150, 145));
    p.fillRect(QRectF(tower + width, top + depth, width * 1.2, width * 1.1), QColor(240, 240, 235));
    // The hook lowering a bundle of bars.
    const qreal hook = jib + (tower - jib) * (0.3 + rng.bounded(0.3));
    p.drawLine(QPointF(hook, top + depth), QPointF(hook, h * 0.5));
    p.fillRect(QRectF(hook - w * 0.06, h * 0.5, w * 0.12, h * 0.02), QColor(120, 60, 40));
    // The base slab under the tower, three tower widths wide.
    p.fillRect(QRectF(tower - width, base - width * 0.6, width * 3, width * 0.6), QColor(130, 130, 125));
}

void scaffolding(QPainter &p, int w, int h, QRandomGenerator &rng)
{
    school(p, QRectF(w * 0.02, h * 0.22, w * 0.96, h * 0.6), QColor(214, 186, 150));
    const qreal left = w * 0.06, right = w * 0.94, top = h * 0.16, bottom = h * 0.86;
    const int bays = 7, levels = 5;
    // At 800 x 600 a bay is 100.6 pixels and a level is 84 pixels.
    const qreal bay = (right - left) / bays, level = (bottom - top) / levels;
    // The safety net over the upper levels, then the tubes and the boards in front of it.
    p.fillRect(QRectF(left, top, right - left, level * 2.2), QColor(30, 130, 70, 90));
    const QPen tube(QColor(170, 175, 180), qMax(2.0, w / 260.0));
    p.setPen(tube);
    for (int i = 0; i <= bays; ++i)
        p.drawLine(QPointF(left + i * bay, top), QPointF(left + i * bay, bottom));
    for (int j = 0; j <= levels; ++j) {
        const qreal y = top + j * level;
        p.drawLine(QPointF(left, y), QPointF(right, y));
        // A guard rail 0.45 of a level above each ledger, with a board under each ledger except
        // the topmost.
        p.drawLine(QPointF(left, y - level * 0.45), QPointF(right, y - level * 0.45));
        if (j > 0)
            p.fillRect(QRectF(left, y, right - left, level * 0.07), QColor(150, 105, 60));
    }
    // Braces go into every second or third bay, with the step drawn at random each time. They run
    // from the bottom of a bay to the top of the next level down from the top.
    for (int i = 0; i < bays; i += 2 + int(rng.bounded(2)))
        p.drawLine(QPointF(left + i * bay, bottom), QPointF(left + (i + 1) * bay, top + level));
    p.fillRect(QRectF(left - bay * 0.2, bottom, right - left + bay * 0.4, h * 0.015), QColor(120, 90, 60));
}

void trench(QPainter &p, int w, int h, QRandomGenerator &rng)
{
    // The near edge lies at 102% of the height, so the cut runs out of the bottom of the frame. At
    // 800 x 600 the far edge runs from (304, 348) to (448, 348).
    const Patch cut{QPointF(w * 0.38, h * 0.58), QPointF(w * 0.56, h * 0.58), QPointF(w * 0.1, h * 1.02),
                    QPointF(w * 0.72, h * 1.02)};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(95, 65, 40));
    p.drawPolygon(cut.outline());
    // The near wall of the cut, lit, and its floor.
    p.setBrush(QColor(140, 100, 65));
    // The lit wall lies between u 0.9 and 1 at the far edge and between u 0.82 and 1 at the near
    // edge, so it widens towards the viewer.
    p.drawPolygon(QPolygonF({cut.at(1, 0), cut.at(1, 1), cut.at(0.82, 1), cut.at(0.9, 0)}));
    p.setBrush(QColor(75, 55, 35));
    p.drawPolygon(QPolygonF({cut.at(0.3, 0.2), cut.at(0.7, 0.2), cut.at(0.72, 1), cut.at(0.28, 1)}));
    // The old pipe across the cut.
    const qreal pipe = h * (0.74 + rng.bounded(0.06)), radius = h * 0.035;
    // A vertical gradient across the pipe's height shades it as a cylinder, light above and dark
    // below. The dark ellipse at its left end is the open mouth.
    QLinearGradient round(0, pipe - radius, 0, pipe + radius);
    round.setColorAt(0, QColor(170, 165, 160));
    round.setColorAt(0.4, QColor(120, 115, 110));
    round.setColorAt(1, QColor(60, 55, 50));
    p.fillRect(QRectF(w * 0.18, pipe - radius, w * 0.56, 2 * radius), round);
    p.setBrush(QColor(45, 40, 38));
    p.drawEllipse(QPointF(w * 0.18, pipe), radius * 0.6, radius);
    // The excavated earth on the right and the orange fence behind.
    p.setBrush(QColor(120, 85, 55));
    p.drawEllipse(QRectF(w * 0.74, h * 0.6, w * 0.3, h * 0.22));
    p.setPen(QPen(QColor(240, 110, 20), qMax(2.0, w / 300.0)));
    // 41 slanted posts, every w / 40, with three rails across them at 50%, 53% and 56% of the
    // height.
    for (int i = 0; i <= 40; ++i)
        p.drawLine(QPointF(w * i / 40.0, h * 0.5), QPointF(w * i / 40.0 + w * 0.012, h * 0.56));
    p.drawLine(QPointF(0, h * 0.5), QPointF(w, h * 0.5));
    p.drawLine(QPointF(0, h * 0.53), QPointF(w, h * 0.53));
    p.drawLine(QPointF(0, h * 0.56), QPointF(w, h * 0.56));
}

void casting(QPainter &p, int w, int h, QRandomGenerator &rng)
{
    // The near corners lie past both sides of the image, so the formwork fills the bottom of the
    // frame.
    const Patch form{QPointF(w * 0.2, h * 0.6), QPointF(w * 0.82, h * 0.6), QPointF(w * -0.05, h * 0.98),
                     QPointF(w * 1.05, h * 0.98)};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(175, 170, 160));
    p.drawPolygon(form.outline());
    // The part already cast, then the bars of the rest and the boards of the formwork around.
    const qreal cast = 0.35 + rng.bounded(0.3);
    p.setBrush(QColor(140, 140, 138));
    p.drawPolygon(QPolygonF({form.at(0, 0), form.at(cast, 0), form.at(cast, 1), form.at(0, 1)}));
    p.setPen(QPen(QColor(110, 50, 30), qMax(1.5, w / 450.0)));
    for (int i = 0; i <= 24; ++i) {
        // 25 bars across the remaining width, from u = cast to u = 1, and 13 along it, 1/12 of the
        // depth apart.
        const qreal u = cast + (1 - cast) * i / 24.0;
        p.drawLine(form.at(u, 0), form.at(u, 1));
    }
    for (int j = 0; j <= 12; ++j)
        p.drawLine(form.at(cast, j / 12.0), form.at(1, j / 12.0));
    // The thick outline drawn over everything is the formwork boards.
    p.setPen(QPen(QColor(165, 120, 70), qMax(4.0, w / 90.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(form.outline());
    // The boom of the concrete pump, folded over the cast, and the rubber hose hanging from it.
    const QPointF tip(w * 0.42, h * 0.3), mouth = form.at(cast * 0.85, 0.45);
    p.setPen(QPen(QColor(230, 120, 30), qMax(4.0, w / 70.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(
        QPolygonF({QPointF(w * -0.02, h * 0.46), QPointF(w * 0.12, h * 0.1), QPointF(w * 0.34, h * 0.06), tip}));
    p.setPen(QPen(QColor(35, 35, 35), qMax(3.0, w / 130.0), Qt::SolidLine, Qt::RoundCap));
    QPainterPath hose(tip);
    hose.cubicTo(QPointF(tip.x(), tip.y() + h * 0.15), QPointF(mouth.x() + w * 0.05, mouth.y() - h * 0.12), mouth);
    p.drawPath(hose);
}

} // namespace

QImage draw(int w, int h, quint32 seed, Subject subject)
{
    QImage image(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    QPainter p(&image);
    skyAndGround(p, w, h, rng);
    // The town skips antialiasing, draws 40 buildings and gets stronger noise. It returns before
    // the switch, so the switch's Town case is never taken.
    if (subject == Subject::Town) {
        buildings(p, w, h, rng, 40, 3, 40, 90);
        p.end();
        noise(image, rng, 6);
        return image;
    }
    p.setRenderHint(QPainter::Antialiasing);
    buildings(p, w, h, rng, 10, 6, 10, 110);
    switch (subject) {
    case Subject::Crane:
        crane(p, w, h, rng);
        break;
    case Subject::Scaffolding:
        scaffolding(p, w, h, rng);
        break;
    case Subject::Trench:
        trench(p, w, h, rng);
        break;
    case Subject::Casting:
        casting(p, w, h, rng);
        break;
    case Subject::Town:
        break;
    }
    // Painting must end before `noise` changes the pixels directly.
    p.end();
    noise(image, rng, 3);
    return image;
}

QByteArray jpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    // Encodes into the in-memory QBuffer, so no file is involved. If encoding fails, the array is
    // whatever the writer left, and the sample tool treats an empty one as an error.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg", quality);
    return bytes;
}

} // namespace SitePhoto
