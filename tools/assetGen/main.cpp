// Draws every picture and button icon of the program and writes them under asset/.
//
//   cmake --build <build dir> --target assetgen
//   QT_QPA_PLATFORM=offscreen <build dir>/tools/assetgen [asset folder]
//
// Without an argument it writes into the source tree's asset/ folder. The output is deterministic
// for a given Qt and font installation, so a rerun only changes files whose drawing changed.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTextStream>

#include "assets.h"

namespace {

bool writeAsset(const QDir &root, const assetgen::Asset &asset, QTextStream &out) {
  const QString path = root.filePath(asset.path);
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    out << "cannot create the folder of " << path << Qt::endl;
    return false;
  }
  QImageWriter writer(path);
  QImage image = asset.image;
  if (writer.format() == "jpg" || writer.format() == "jpeg") {
    image = image.convertToFormat(QImage::Format_RGB32);
    writer.setQuality(92);
  } else {
    // For PNG Qt reads the quality as the deflate level, 0 packing tightest (its compression setting
    // would store the pixels uncompressed).
    writer.setQuality(0);
  }
  if (!writer.write(image)) {
    out << "cannot write " << path << ": " << writer.errorString() << Qt::endl;
    return false;
  }
  // Read it back: a missing image plugin or a wrong size must not pass unnoticed.
  const QSize written = QImageReader(path).size();
  if (written != asset.image.size()) {
    out << path << " reads back as " << written.width() << "x" << written.height() << Qt::endl;
    return false;
  }
  out << asset.path << "  " << written.width() << "x" << written.height() << Qt::endl;
  return true;
}

}  // namespace

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QDir root(args.size() > 1 ? args.at(1) : QStringLiteral(QVDESK_ASSET_DIR));
  QTextStream out(stdout);

  QList<assetgen::Asset> assets;
  assets << assetgen::keyPictures() << assetgen::deviceIcons() << assetgen::buttonIcons() << assetgen::makerLogo()
         << assetgen::stickPicture() << assetgen::padPicture() << assetgen::placeholderPicture();

  bool ok = true;
  for (const assetgen::Asset &asset : assets) ok = writeAsset(root, asset, out) && ok;
  out << (ok ? "wrote " : "FAILED; wrote ") << assets.size() << " pictures into " << root.absolutePath() << Qt::endl;
  return ok ? 0 : 1;
}
