// Property members of the display model's interfaces, two per property (`Name` reads it,
// `SetName` writes it): the DECLARE macros declare them in an interface, the MEMBERS macros
// implement them in a display::PropertyObject class, where the failure switch can fail each by
// its name "<Interface>.<Member>".
#pragma once

// Declares a value property's two members in an interface: `Name(Type*)` and `SetName(Type)`.
#define DISPLAY_DECLARE_VALUE(Type, Name) \
  virtual HRESULT Name(Type* value) = 0;  \
  virtual HRESULT Set##Name(Type value) = 0

// Declares a sub-object property's two members: `Name(Type**)` and `SetName(Type*)` (held by
// reference; null allowed).
#define DISPLAY_DECLARE_OBJECT(Type, Name) \
  virtual HRESULT Name(Type** value) = 0;  \
  virtual HRESULT Set##Name(Type* value) = 0

// Implements a value property's members of `Interface` in a property object class.
#define DISPLAY_VALUE_MEMBERS(Interface, Type, Name)                \
  HRESULT Name(Type* value) override {                              \
    return this->ReadValue(#Interface "." #Name, #Name, value);     \
  }                                                                 \
  HRESULT Set##Name(Type value) override {                          \
    return this->WriteValue(#Interface ".Set" #Name, #Name, value); \
  }

// Implements a sub-object property's members of `Interface` in a property object class.
#define DISPLAY_OBJECT_MEMBERS(Interface, Type, Name)                \
  HRESULT Name(Type** value) override {                              \
    return this->ReadObject(#Interface "." #Name, #Name, value);     \
  }                                                                  \
  HRESULT Set##Name(Type* value) override {                          \
    return this->WriteObject(#Interface ".Set" #Name, #Name, value); \
  }
