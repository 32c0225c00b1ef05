/*
 * Tests TDBImage bound to the Flag graphic field of the teams source. LoadPicture reads an image
 * file into the field and puts the record into edit; Picture decodes the field of the current
 * record. A metafile, a missing path, a FIFO and an oversized file each make LoadPicture return
 * false. The record then stays in browse, and its stored bytes do not change.
 */
#include "db_controls_fixture.h"

#include "platform/ui/db_image.h"

#include <QFile>
#include <QImage>

namespace {

class DbImageTest : public DbControlsTest
{
protected:
    void SetUp() override
    {
        DbControlsTest::SetUp();
        image.SetDataSource(&teamSource);
        image.SetDataField("Flag");
    }

    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        // Files go under the test root; EXPECT is used because gtest's ASSERT needs a void
        // function and this one returns the path.
        const QString path = CurrentTestFolders().Root() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    TDBImage image;
};

TEST_F(DbImageTest, APictureFileGoesIntoTheFieldAndShows)
{
    EXPECT_TRUE(image.Picture().isNull());
    QImage flag(12, 8, QImage::Format_RGB32);
    flag.fill(QColor(0, 90, 200));
    const QString png = CurrentTestFolders().Root() + "/flag.png";
    ASSERT_TRUE(flag.save(png, "PNG"));
    const QString bmp = CurrentTestFolders().Root() + "/flag.bmp";
    ASSERT_TRUE(flag.save(bmp, "BMP"));

    // PNG and BMP both load into team 1's field, each posted afterwards, so the BMP is what stays
    // stored.
    for (const QString &file : {png, bmp}) {
        ASSERT_TRUE(image.LoadPicture(file)) << file.toStdString();
        EXPECT_EQ(teams->State(), TDataSetState::dsEdit);
        EXPECT_EQ(image.Picture().size(), QSize(12, 8));
        teams->Post();
    }
    // Team 2 has no flag, so Picture is null; back on team 1 the colour is decoded again from the
    // stored bytes.
    teams->Next();
    EXPECT_TRUE(image.Picture().isNull());
    teams->First();
    EXPECT_EQ(image.Picture().pixelColor(3, 3), QColor(0, 90, 200));
}

TEST_F(DbImageTest, AFileThatIsNoPictureIsRefusedAndTheFlagStays)
{
    QImage flag(4, 4, QImage::Format_RGB32);
    flag.fill(Qt::red);
    const QString png = CurrentTestFolders().Root() + "/flag.png";
    ASSERT_TRUE(flag.save(png, "PNG"));
    ASSERT_TRUE(image.LoadPicture(png));
    teams->Post();
    // These bytes must still be team 1's after every refused load below.
    const QByteArray stored = Stored(1, "Flag").toByteArray();

    // An enhanced metafile: a header record of type 1 with the " EMF" signature.
    QByteArray emf(88, '\0');
    emf[0] = 1;
    emf.replace(40, 4, " EMF");
    EXPECT_FALSE(image.LoadPicture(WriteFile("flag.emf", emf)));
    EXPECT_FALSE(image.LoadPicture(CurrentTestFolders().Root() + "/missing.bmp"));
    // Neither a FIFO, whose reading would wait for ever, nor a file larger than any picture is read.
    const QString fifo = CurrentTestFolders().Root() + "/flag.bmp";
    // A named pipe at a picture path, made with POSIX mkfifo.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(image.LoadPicture(fifo));
    QFile small(png);
    ASSERT_TRUE(small.open(QIODevice::ReadOnly));
    // A real PNG followed by 16 << 20 = 16777216 zero bytes.
    EXPECT_FALSE(image.LoadPicture(WriteFile("huge.png", small.readAll() + QByteArray(16 << 20, '\0'))));
    EXPECT_EQ(teams->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Stored(1, "Flag").toByteArray(), stored);
    EXPECT_FALSE(image.Picture().isNull());

    // Metafile bytes already in the field show nothing.
    teams->Next();
    teams->Edit();
    // Writing metafile bytes straight into the field, bypassing LoadPicture, still gives a null
    // Picture.
    teams->FieldByName("Flag").SetValue(emf);
    EXPECT_TRUE(image.Picture().isNull());
}

} // namespace
