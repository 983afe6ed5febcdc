#pragma once
// The list a provider fills with search results: the settings dialog's list of cities, or the
// updater's printout. Strings are UTF-8.

class ISearchResultList {
  public:
    virtual void ResetContent() = 0;
    virtual void AddString(const char* text) = 0;

  protected:
    ~ISearchResultList() = default;
};
