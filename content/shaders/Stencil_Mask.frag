// A stencil's mask on the paint layer: marks the openings (where the sprite's alpha passes one half) in
// the target's stencil buffer and nothing in its colours. The material writes no colour and replaces the
// stencil there; the stencil's drops draw only where the mark is.
uniform sampler2D _MainTex;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    if (texture(_MainTex, v_Uv).a <= 0.5) discard;
    o_Color = v_Color;
}
