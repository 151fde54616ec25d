#pragma once

#include <cstdint>

#include "app/version_texts.h"
#include "platform/core/dialog.h"

namespace vadoreru {

// Preference bits: a set bit means "ask before doing it".
namespace preference {
inline constexpr std::uint32_t kConfirmSoftwareSwitch = 0x1;
inline constexpr std::uint32_t kConfirmSoftwareDownload = 0x2;
inline constexpr std::uint32_t kConfirmPortSwap = 0x4;
}  // namespace preference

// The three confirmation check boxes; the other bits of the word are kept as they were.
class CPreferenceDlg final : public Dialog {
  public:
    CPreferenceDlg(EventLoop& loop, WindowId owner, std::uint32_t preferenceWord);
    std::uint32_t PreferenceWord() const { return word_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::uint32_t word_;
};

// The status update rate in whole seconds, 1 to 65.
class CUpdateRateDlg final : public Dialog {
  public:
    static constexpr int kMinSeconds = 1;
    static constexpr int kMaxSeconds = 65;

    CUpdateRateDlg(EventLoop& loop, WindowId owner, int updateRateMs);
    int UpdateRateMs() const { return rateMs_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    int rateMs_;
};

class CAboutDlg final : public Dialog {
  public:
    CAboutDlg(EventLoop& loop, WindowId owner, VersionTexts versions);

  protected:
    bool OnInitDialog() override;

  private:
    VersionTexts versions_;
};

}  // namespace vadoreru
