# Bullet for the Windows cross-build: the three libraries the game links, as
# scripts/windows-deps.sh builds them into LAGA_WINDOWS_PREFIX. (CMake's own FindBullet also
# insists on BulletSoftBody, which the game does not use and the script does not build.)
# Sets BULLET_FOUND, BULLET_INCLUDE_DIRS and BULLET_LIBRARIES, like CMake's.
find_path(BULLET_INCLUDE_DIR btBulletDynamicsCommon.h PATH_SUFFIXES bullet)
find_library(BULLET_DYNAMICS_LIBRARY BulletDynamics)
find_library(BULLET_COLLISION_LIBRARY BulletCollision)
find_library(BULLET_MATH_LIBRARY LinearMath)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Bullet DEFAULT_MSG BULLET_DYNAMICS_LIBRARY BULLET_COLLISION_LIBRARY
                                  BULLET_MATH_LIBRARY BULLET_INCLUDE_DIR)
set(BULLET_INCLUDE_DIRS ${BULLET_INCLUDE_DIR})
# Static libraries: each before the ones it uses.
set(BULLET_LIBRARIES ${BULLET_DYNAMICS_LIBRARY} ${BULLET_COLLISION_LIBRARY} ${BULLET_MATH_LIBRARY})
