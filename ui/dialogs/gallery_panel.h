#pragma once
// One tile of the gallery: a framed thumbnail of an offered panorama or skin, in a grid of two
// columns. A sand clock stands in for the thumbnail until it has arrived; a skin's tile has a
// caption band under the picture with the skin's description (or its name).
#include <string>

#include "common/gallery_list.h"
#include "common/maker_servers.h"
#include "ui/controls/control.h"

class CGalleryPanel : public CButton {
  public:
    // index: the tile's place in the grid (row index / 2, odd indices in the right column); the
    // y is relative to the grid's top.
    CGalleryPanel(ContentKind kind, int index, const GalleryItem& item, int screenWidth,
                  float scale);

    // While pressed and once the thumbnail is there: the tile lit with the skin image "light";
    // otherwise as a button.
    void Draw() override;
    // The frame, then the sand clock (until the thumbnail arrived) and the caption.
    void Compose(CSurface* target) override;

    // Puts the thumbnail into the tile's picture area; it may be released afterwards.
    void SetThumbnail(const CSurface& thumbnail);
    // The size a thumbnail is scaled to.
    int ThumbWidth() const;
    int ThumbHeight() const;

    bool thumbnailLoaded() const { return loaded_; }
    const std::string& file() const { return file_; }
    const std::string& description() const { return description_; }
    ContentKind kind() const { return kind_; }
    int captionBand() const { return captionBand_; }

  private:
    bool loaded_ = false;
    std::string file_;
    std::string description_;
    ContentKind kind_;
    int captionBand_ = 0;
    float scale_ = 1.0f;
};
