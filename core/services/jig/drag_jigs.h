// Drags that let the user place what a command has just drawn: a copy of
// the drawing's last entity moved and then rotated (vlJigMoveRot,
// gcedJigEnt), and a copy of a block reference placed and then turned
// (adskBlockJig). All work in world coordinates.
#pragma once

#include <string>

#include "gced/GcEdJig.h"
#include "gcge/GcGeMatrix3d.h"
#include "gcge/GcGePoint3d.h"
#include "gcge/GcGeVector3d.h"

class GcDbDatabase;
class GcDbEntity;
class GcDbBlockReference;

// The host status that ends a drag like an empty response.
inline constexpr int kDragStatusEnd = 10;
// The host status of text typed at a drag.
inline constexpr int kDragStatusText = -10;

// Moves a copy of the last entity from the base point, then turns it. An
// empty prompt skips its phase.
class vlJigMoveRot : public GcEdJig2 {
public:
  vlJigMoveRot(const GcChar* movePrompt, const GcChar* rotatePrompt, const GcGePoint3d& base);
  ~vlJigMoveRot() override;
  vlJigMoveRot(const vlJigMoveRot&) = delete;
  vlJigMoveRot& operator=(const vlJigMoveRot&) = delete;

  // Copies the last entity and erases it; no copy when there is none.
  void takeLastEntity();
  // The angle in the user plane to start from; the rotate prompt shows it
  // in degrees as " <%.2f>:".
  void setStartAngle(double angle);
  // False without a copy or when cancelled; true after the copy was placed.
  bool run();
  // The final angle in the user plane.
  double finalAngle() const { return toUserAngle(m_angle); }

  double toWorldAngle(double userAngle) const;
  double toUserAngle(double worldAngle) const;
  const std::u16string& rotatePrompt() const { return m_rotatePrompt; }

  DragStatus sampler() override;
  bool update() override;
  GcDbEntity* entity() const override;

private:
  std::u16string m_movePrompt, m_rotatePrompt;
  GcDbDatabase* m_db;
  GcGeVector3d m_xAxis, m_yAxis;
  GcDbEntity* m_copy = nullptr;
  GcGePoint3d m_base;
  GcGeMatrix3d m_total, m_inverse;
  int m_phase = 0;
  GcGePoint3d m_current;
  double m_angle = 0.0;
  double m_startAngle = 0.0;
};

// The same drag with its own input rules; the rotation axis is the world Z
// axis seen in user coordinates. Takes the last entity when made.
class gcedJigEnt : public GcEdJig2 {
public:
  gcedJigEnt(const GcChar* movePrompt, const GcChar* rotatePrompt, const GcGePoint3d& base);
  ~gcedJigEnt() override;
  gcedJigEnt(const gcedJigEnt&) = delete;
  gcedJigEnt& operator=(const gcedJigEnt&) = delete;

  bool run();
  bool hasCopy() const { return m_copy != nullptr; }

  DragStatus sampler() override;
  bool update() override;
  GcDbEntity* entity() const override;

private:
  std::u16string m_movePrompt, m_rotatePrompt;
  GcDbEntity* m_copy = nullptr;
  GcGePoint3d m_base;
  GcGeMatrix3d m_total, m_inverse;
  int m_phase = 0;
  GcGePoint3d m_current;
  double m_angle = 0.0;
};

// Places a copy of a block reference: its position, then its rotation. The
// source reference is never touched; the caller applies position() and
// rotation() after drag answered true.
class adskBlockJig : public GcEdJig2 {
public:
  // Prompts in code page 1250, not owned.
  adskBlockJig(const GcDbBlockReference* source, const char* positionPrompt,
               const char* rotationPrompt);
  ~adskBlockJig() override;
  adskBlockJig(const adskBlockJig&) = delete;
  adskBlockJig& operator=(const adskBlockJig&) = delete;

  // A fixed rotation is never asked for.
  void setFixedRotation(double rotation) {
    m_fixedRotationSet = true;
    m_fixedRotation = rotation;
  }
  // With resetToOrigin an empty response at the position prompt puts the
  // copy at the origin and asks again; without it the placement ends as
  // cancelled.
  bool drag(bool resetToOrigin);

  const GcGePoint3d& position() const { return m_position; }
  double rotation() const { return m_rotation; }

  DragStatus sampler() override;
  bool update() override;
  GcDbEntity* entity() const override;

private:
  const char* m_positionPrompt;
  const char* m_rotationPrompt;
  bool m_fixedRotationSet = false;
  double m_fixedRotation = 0.0;
  GcGePoint3d m_position;
  double m_rotation = 0.0;
  GcDbBlockReference* m_copy = nullptr;
  double m_initialRotation = 0.0;
  int m_phase = 0;
};
