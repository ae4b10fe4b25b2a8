// The cake top as the painting steps see it: the layers of finished steps come from one composite
// (_Composite_Active 1; made by Plate_Paint_Composite), the layer still being painted (_Live_Layer) is
// laid over it here, every frame, so the cost does not grow with the finished layers.
uniform float _Composite_Active;
uniform sampler2D _Paint_Composite_Color;
uniform sampler2D _Paint_Composite_Relief;
uniform sampler2D _Live_Layer;
uniform vec4 _Live_Color;
uniform float _Live_Look;
uniform float _Live_Drop_Colors;
out vec4 o_Color;

void main() {
    vec2 uv = Canvas_Uv();
    // An if, not ?: -- WebGL does not allow the ternary operator on structures.
    Surface s;
    if (_Composite_Active > 0.5)
        s = Composite_Surface(_Paint_Composite_Color, _Paint_Composite_Relief, uv);
    else
        s = Bare_Surface(_BaseColor.rgb);
    Lay(s, _Live_Layer, _Live_Color, _Live_Look, _Live_Drop_Colors, uv);
    o_Color = vec4(Shade(s, uv), 1.0);
}
