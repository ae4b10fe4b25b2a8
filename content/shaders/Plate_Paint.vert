// The cake top with its paint: passes the position in the mesh's own space, where x and z are the
// plate's, so that the fragment stage can find each point of the top on the paint layers.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
uniform mat4 u_Model;
uniform mat3 u_Normal_Matrix;
uniform mat4 u_View_Projection;
uniform mat4 u_Shadow_Matrix;
out vec3 v_Local;
out vec3 v_Normal;
out vec3 v_World_Position;
out vec4 v_Shadow_Position;
out vec3 v_Axis_X; // the mesh's x and z axes in the world: the paint relief's tangents
out vec3 v_Axis_Z;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_Local = a_Position;
    v_World_Position = world.xyz;
    v_Normal = u_Normal_Matrix * a_Normal;
    v_Shadow_Position = u_Shadow_Matrix * world;
    v_Axis_X = mat3(u_Model) * vec3(1.0, 0.0, 0.0);
    v_Axis_Z = mat3(u_Model) * vec3(0.0, 0.0, 1.0);
    gl_Position = u_View_Projection * world;
}
